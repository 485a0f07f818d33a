#pragma once
// One copy of the program per user: the first copy holds a lock file named after the program's
// instance mutex in the runtime folder for as long as it runs. A lock left behind by a copy that
// crashed is recognised (its process no longer exists) and taken over.
#include <QLockFile>
#include <QString>

#include "screens/program/program_texts.h"

namespace velmora::gui {

using screens::kInstanceMutexName;

class SingleInstanceGuard {
 public:
  // folder: where the lock file lies; the user's runtime folder by default.
  explicit SingleInstanceGuard(const QString& folder = DefaultFolder());

  // True when this process now holds the lock (also when it took over a stale one); false when
  // another running copy holds it. The lock is held until the guard is destroyed.
  bool Acquire();
  QString lockFilePath() const { return lock_.fileName(); }

  static QString DefaultFolder();
  static QString LockFileName();

 private:
  QLockFile lock_;
};

}  // namespace velmora::gui

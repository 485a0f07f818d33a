#pragma once
// The file and folder choosers of the advanced page of the key assignment dialog, behind a seam:
// the program asks the desktop's dialogs, tests answer at once. Every chooser starts in the
// user's home folder.
//   row 0  an mp3 file
//   row 1  a program (on Linux a file with the execute bit, on Windows an .exe file)
//   row 2  a txt file
//   row 3  a folder, in a chooser titled "修改接收路径"
#include <optional>

#include <QString>

class QWidget;

namespace velmora::gui {

struct BrowseResult {
  enum class Outcome { Chosen, Cancelled, NotAFolder };
  Outcome outcome = Outcome::Cancelled;
  QString path;  // the full path, native separators, when Chosen
};

class PathBrowser {
 public:
  virtual ~PathBrowser() = default;
  virtual BrowseResult Browse(int row, QWidget* parent) = 0;
};

// The desktop's dialogs.
class QtPathBrowser : public PathBrowser {
 public:
  BrowseResult Browse(int row, QWidget* parent) override;
};

}  // namespace velmora::gui

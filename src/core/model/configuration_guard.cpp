/*
 * Maps the outcome of loading keymap.bin to a reason for refusing writes; only Whole permits them,
 * and unlisted values yield DamagedFile.
 */
#include "core/model/configuration_guard.h"

namespace velmora {

WriteRefusal CheckConfigurationWritable(StoredConfiguration loaded) {
  switch (loaded) {
    case StoredConfiguration::Whole: return WriteRefusal::None;
    case StoredConfiguration::None: return WriteRefusal::NothingRead;
    case StoredConfiguration::Partial: return WriteRefusal::ShortFile;
    case StoredConfiguration::Damaged: break;
  }
  return WriteRefusal::DamagedFile;
}

}  // namespace velmora

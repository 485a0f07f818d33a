/*
 * Saves the held configuration into the selected profile, then exports it, stopping at the first
 * step that does not end in Done. The step returned tells the caller whose result it holds, so a
 * failed export is not mistaken for a failed save.
 */
#include "core/profile/save_then_export.h"

namespace velmora {

SaveThenExportResult SaveThenExport(ProfileManager& manager, std::optional<std::size_t> selected,
                                    bool configurationWhole, const DeviceImage& image, const KeyActionTable& table,
                                    const std::function<std::optional<std::filesystem::path>()>& chooseExportFile) {
  using Step = SaveThenExportResult::Step;
  if (!configurationWhole) {
    ProfileResult refused;
    refused.status = ProfileStatus::Refused;
    return {Step::NothingRead, refused};
  }
  ProfileResult saved = manager.Save(selected, image, table);
  if (saved.status != ProfileStatus::Done) return {Step::Save, std::move(saved)};
  // An empty function counts as no file chosen; calling it would throw.
  const auto file = chooseExportFile ? chooseExportFile() : std::nullopt;
  if (!file) return {Step::Save, std::move(saved)};
  return {Step::Export, manager.Export(*file, image, table)};
}

}  // namespace velmora

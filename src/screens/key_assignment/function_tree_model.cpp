/*
 * Builds the two-level list of functions from the catalogue in its own order, and finds a
 * function's place in it by catalogue name. Rows carry both the shown name and the catalogue name,
 * so lookups do not depend on the language.
 */
#include "screens/key_assignment/function_tree_model.h"

#include "core/keymap/function_catalogue.h"
#include "core/model/utf16.h"
#include "screens/key_assignment/function_names.h"

namespace velmora::screens {

std::vector<FunctionTreeRow> BuildFunctionTree() {
  std::vector<FunctionTreeRow> rows;
  FunctionTreeRow* group = nullptr;
  for (const CatalogueFunction& function : FunctionCatalogue) {
    FunctionTreeRow row{Utf8ToUtf16(ShownFunctionName(function)), {}, function.name};
    if (function.group.empty()) {
      group = nullptr;
      rows.push_back(std::move(row));
      continue;
    }
    if (!group || group->catalogueName != function.group) {
      rows.push_back({Utf8ToUtf16(ShownGroupName(function.group)), {}, function.group});
      // Points into `rows`, whose growth can move its elements; each push to `rows` is therefore
      // followed by setting this pointer anew or comes after it was cleared.
      group = &rows.back();
    }
    group->children.push_back(std::move(row));
  }
  return rows;
}

std::optional<FunctionTreePlace> FindFunctionRow(const std::vector<FunctionTreeRow>& rows, const std::u16string& name) {
  if (name.empty()) return std::nullopt;
  for (int top = 0; top < static_cast<int>(rows.size()); ++top) {
    const FunctionTreeRow& row = rows[static_cast<std::size_t>(top)];
    // A row without children is a function itself; a group's own name is never matched.
    if (row.children.empty()) {
      if (row.catalogueName == name) return FunctionTreePlace{top, std::nullopt};
      continue;
    }
    for (int child = 0; child < static_cast<int>(row.children.size()); ++child)
      if (row.children[static_cast<std::size_t>(child)].catalogueName == name) return FunctionTreePlace{top, child};
  }
  return std::nullopt;
}

}  // namespace velmora::screens

#pragma once
// The names the function catalogue's functions and groups are shown by, in each language. The
// catalogue's own (Chinese) names stay what keymap files and velmora-cli's machine output hold;
// these are only what a person reads and types.
#include <string>
#include <string_view>

#include "core/keymap/function_catalogue.h"

namespace velmora::screens {

// In the current language.
const std::string& ShownFunctionName(const CatalogueFunction& function);
// `group` is a CatalogueFunction::group; an empty or unknown group is shown as it is.
std::string ShownGroupName(std::u16string_view group);

// In a built-in language (empty for a language without a file).
const std::string& FunctionNameIn(std::string_view language, const CatalogueFunction& function);
std::string GroupNameIn(std::string_view language, std::u16string_view group);

// The function a person named: by the catalogue's name, exactly, or by its name in any built-in
// language, letters A to Z in either case. Groups name no function; null when nothing matches.
const CatalogueFunction* FindFunctionByShownName(std::string_view name);

}  // namespace velmora::screens

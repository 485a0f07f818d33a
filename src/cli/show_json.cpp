/*
 * Writes the host configuration as one JSON object with settings, keys and macros, in that order.
 * PrintShowJson owns the writer and passes it to the helpers, which append to the same stream, so
 * the order of calls is the order of the output. Each helper closes what it opens.
 */
#include "cli/json_writer.h"
#include "cli/macro_view.h"
#include "cli/show_output.h"
#include "core/model/settings.h"

namespace velmora::cli {

namespace {

void WriteSettings(JsonWriter& json, const DeviceImage& image) {
  json.Key("settings");
  json.BeginObject();
  // The comma joins the name and its value into one statement, so both belong to the loop body
  // without braces.
  for (const SettingSpec& spec : kSettingSpecs) json.Key(spec.name), json.Number(SettingValue(image, spec.setting));
  json.EndObject();
}

void WriteKey(JsonWriter& json, const KeyView& key) {
  json.BeginObject();
  json.Key("index"), json.Number(static_cast<long long>(key.index));
  json.Key("label"), json.String(key.label);
  json.Key("entry"), json.Bytes(key.entry);
  json.Key("action");
  json.BeginObject();
  json.Key("kind"), json.Number(key.kind);
  json.Key("name"), json.String(key.kindName);
  json.Key("payload"), json.Bytes(key.payload);
  // The members from here to path appear only when they apply to the action, so a reader of the
  // JSON must treat them as optional.
  if (!key.keys.empty()) json.Key("keys"), json.Bytes(key.keys);
  // Zero is a real macro index; only a negative one means no macro.
  if (key.macro >= 0) json.Key("macro"), json.Number(key.macro);
  if (!key.function.empty()) json.Key("function"), json.String(key.function);
  if (!key.path.empty()) json.Key("path"), json.String(key.path);
  json.EndObject();
  json.Key("enabled"), json.Bool(key.enabled);
  json.Key("changed"), json.Bool(key.changed);
  json.EndObject();
}

void WriteMacro(JsonWriter& json, const MacroView& macro) {
  json.BeginObject();
  json.Key("index"), json.Number(static_cast<long long>(macro.index));
  json.Key("name"), json.String(macro.name);
  // The count as stored, written beside the loop mark worked out from it.
  json.Key("loopcount"), json.Number(macro.storedLoopCount);
  json.Key("loop"), json.Bool(macro.loop.loop);
  json.Key("delays"), json.Bool(macro.recordDelays);
  json.Key("rows");
  json.BeginArray();
  for (const std::string& row : macro.rows) json.String(row);
  json.EndArray();
  json.EndObject();
}

}  // namespace

void PrintShowJson(std::ostream& out, const HostState& state, const std::vector<KeyView>& keys) {
  JsonWriter json(out);
  json.BeginObject();
  WriteSettings(json, state.config.image);
  json.Key("keys");
  json.BeginArray();
  for (const KeyView& key : keys) WriteKey(json, key);
  json.EndArray();
  json.Key("macros");
  json.BeginArray();
  for (const MacroView& macro : ViewOfMacros(state.macros, state.keyNames)) WriteMacro(json, macro);
  json.EndArray();
  json.EndObject();
  out << "\n";
}

}  // namespace velmora::cli

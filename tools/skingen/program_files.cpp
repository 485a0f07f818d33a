// The data files shipped in the program folder: VER.bin and the first profile.
#include <span>

#include "core/model/configuration.h"
#include "core/model/key_tables.h"
#include "pictures.h"

namespace skingen {
namespace {

// The firmware version this release expects: the digits at bytes 5 and 7 ("1" and "9").
QByteArray VersionFile() {
  QByteArray bytes("Ver:V1.9", 8);
  bytes.append(4, '\0');
  return bytes;
}

// A profile holds the whole configuration (device image, then key action table). The shipped
// one is the keyboard's factory state: the factory key table, every key enabled, no host-side
// assignment; loading it is a safe way back to the defaults.
QByteArray FactoryProfile() {
  velmora::Configuration config;
  const auto& factory = velmora::FactoryKeyTable();
  auto table = config.image.KeyTable();
  for (std::size_t i = 0; i < factory.size(); ++i) {
    for (std::size_t b = 0; b < 4; ++b) table[i * 4 + b] = factory[i][b];
  }
  velmora::ResetKeyAssignments(config);
  config.image.LightEffect() = 1;       // "全亮"
  config.image.LightSpeed() = 5;
  config.image.LightBrightness() = 50;
  config.image.LightDirection() = static_cast<std::uint8_t>(velmora::LightDirectionCode::Left);
  config.image.ResponseTime() = 1;      // 2 ms
  config.image.ReportRate() = 3;
  config.image.GameMode() = 0;
  config.image.WinLock() = 0;
  QByteArray bytes(reinterpret_cast<const char*>(config.image.bytes.data()),
                   static_cast<qsizetype>(config.image.bytes.size()));
  bytes.append(reinterpret_cast<const char*>(config.table.data()), static_cast<qsizetype>(sizeof(config.table)));
  return bytes;
}

}  // namespace

void WriteProgramFiles(Writer& program) {
  program.Bytes({}, "VER.bin", VersionFile());
  program.Bytes(QStringLiteral("Configure"), "Profile_1.bin", FactoryProfile());
}

}  // namespace skingen

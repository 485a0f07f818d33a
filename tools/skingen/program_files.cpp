// The data files shipped in the program folder: VER.bin and the first profile.
#include "core/model/configuration.h"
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
// one is the keyboard's factory state, so loading it is a safe way back to the defaults.
QByteArray FactoryProfile() {
  const velmora::FactoryState factory = velmora::FactoryConfiguration();
  QByteArray bytes(reinterpret_cast<const char*>(factory.image.bytes.data()),
                   static_cast<qsizetype>(factory.image.bytes.size()));
  bytes.append(reinterpret_cast<const char*>(factory.table.data()), static_cast<qsizetype>(sizeof(factory.table)));
  return bytes;
}

}  // namespace

void WriteProgramFiles(Writer& program) {
  program.Bytes({}, "VER.bin", VersionFile());
  program.Bytes(QStringLiteral("Configure"), "Profile_1.bin", FactoryProfile());
}

}  // namespace skingen

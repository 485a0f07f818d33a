// The firmware check after a full read: which keyboard versions lead to the update offer.
#include <QtTest>

#include "gui/app/firmware_version.h"

using velmora::DeviceVersion;
using velmora::ExpectedVersion;
using velmora::gui::FirmwareUpdateProposed;

class FirmwareCheckTest : public QObject {
  Q_OBJECT
 private slots:
  void proposal_data() {
    QTest::addColumn<int>("deviceMajor");
    QTest::addColumn<int>("deviceMinor");
    QTest::addColumn<int>("expectedMajor");
    QTest::addColumn<int>("expectedMinor");
    QTest::addColumn<bool>("proposed");
    QTest::newRow("older minor") << 1 << 3 << 1 << 4 << true;
    QTest::newRow("same") << 1 << 4 << 1 << 4 << false;
    QTest::newRow("newer major, lower minor") << 2 << 0 << 1 << 9 << false;
    QTest::newRow("older major, higher minor") << 0 << 9 << 1 << 0 << true;
    QTest::newRow("newer minor") << 1 << 9 << 1 << 4 << false;
    QTest::newRow("no VER.bin (0.0) never asks") << 0 << 0 << 0 << 0 << false;
    QTest::newRow("unsigned bytes") << 1 << 0 << 1 << 200 << true;
    QTest::newRow("unsigned major") << 0x7F << 0 << 0x80 << 0 << true;
  }
  void proposal() {
    QFETCH(int, deviceMajor);
    QFETCH(int, deviceMinor);
    QFETCH(int, expectedMajor);
    QFETCH(int, expectedMinor);
    QFETCH(bool, proposed);
    const ExpectedVersion expected{static_cast<std::uint8_t>(expectedMajor), static_cast<std::uint8_t>(expectedMinor)};
    const DeviceVersion device{static_cast<std::uint8_t>(deviceMajor), static_cast<std::uint8_t>(deviceMinor)};
    QCOMPARE(FirmwareUpdateProposed(expected, device), proposed);
  }
};

QTEST_GUILESS_MAIN(FirmwareCheckTest)
#include "app_firmware_check.moc"

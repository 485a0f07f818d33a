// Which hot-plug events of the system's device manager count as the keyboard arriving or going.
#include <QtTest>

#include "gui/qt/app/usb_event.h"

using velmora::gui::ClassifyUsbEvent;
using velmora::gui::UsbChange;
using velmora::gui::UsbEvent;

// Checks ClassifyUsbEvent row by row: classify_data() fills a table of device events, and
// classify() builds a UsbEvent from each row and compares the returned UsbChange. The rows pin
// down that the action, subsystem, device type and product must agree before an event counts. A
// product that is empty or cannot be read still counts for a whole USB device. Declaring the
// metatype lets QtTest carry UsbChange through a table column and QFETCH.
Q_DECLARE_METATYPE(UsbChange)

class UsbEventTest : public QObject {
  Q_OBJECT
 private slots:
  void classify_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("subsystem");
    QTest::addColumn<QString>("devtype");
    QTest::addColumn<QString>("product");
    QTest::addColumn<UsbChange>("change");
    QTest::newRow("keyboard plugged") << "add" << "usb" << "usb_device" << "4d9/a123/100" << UsbChange::Arrival;
    QTest::newRow("keyboard unplugged") << "remove" << "usb" << "usb_device" << "4d9/a123/100" << UsbChange::Removal;
    // The parts are compared as hexadecimal numbers, not as text: 04d9/A123 must match 4d9/a123
    // despite the leading zero and the capital.
    QTest::newRow("leading zeros") << "remove" << "usb" << "usb_device" << "04d9/A123/0100" << UsbChange::Removal;
    QTest::newRow("no release part") << "add" << "usb" << "usb_device" << "4d9/a123" << UsbChange::Arrival;
    QTest::newRow("unknown device: may be ours") << "add" << "usb" << "usb_device" << "" << UsbChange::Arrival;
    QTest::newRow("unreadable product: may be ours") << "remove" << "usb" << "usb_device" << "x/y/z" << UsbChange::Removal;
    QTest::newRow("another maker's device") << "remove" << "usb" << "usb_device" << "46d/c52b/1211" << UsbChange::None;
    QTest::newRow("same maker, other product") << "add" << "usb" << "usb_device" << "4d9/a124/100" << UsbChange::None;
    QTest::newRow("one interface of it") << "add" << "usb" << "usb_interface" << "4d9/a123/100" << UsbChange::None;
    QTest::newRow("hidraw node") << "add" << "hidraw" << "" << "" << UsbChange::None;
    QTest::newRow("driver bound") << "bind" << "usb" << "usb_device" << "4d9/a123/100" << UsbChange::None;
    QTest::newRow("changed") << "change" << "usb" << "usb_device" << "4d9/a123/100" << UsbChange::None;
  }
  void classify() {
    QFETCH(QString, action);
    QFETCH(QString, subsystem);
    QFETCH(QString, devtype);
    QFETCH(QString, product);
    QFETCH(UsbChange, change);
    // Named strings outlive the call below, so the event may refer to their characters without
    // holding copies.
    const std::string a = action.toStdString(), s = subsystem.toStdString(), d = devtype.toStdString(),
                      p = product.toStdString();
    QCOMPARE(ClassifyUsbEvent(UsbEvent{a, s, d, p}), change);
  }
};

QTEST_GUILESS_MAIN(UsbEventTest)
#include "app_usb_events.moc"

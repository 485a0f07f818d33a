/*
 * Opens the keyboard's two interfaces and runs a listener thread on one and a single configuration
 * read on the other. Connect fills in whichever interface is absent, and each thread starts only
 * if its interface is open. The running flags go up before a thread starts and drop as its last
 * act, so the controlling thread can poll them without blocking.
 */
#include "core/device/device_link.h"

#include "core/device/device_listener.h"
#include "core/device/discovery.h"
#include "core/device/sync.h"

namespace velmora {

DeviceLink::DeviceLink(HidEnumerator& enumerator, HidOpener& opener, Pauser& pauser)
    : enumerator_(enumerator), opener_(opener), channel_(pauser) {}

DeviceLink::~DeviceLink() {
  StopListener();
  // The worker uses this link and its channel, so it must end before the channel closes and the
  // members go.
  if (worker_.joinable()) worker_.join();
  channel_.Close();
  input_.reset();
}

DeviceLink::ConnectResult DeviceLink::Connect() {
  ConnectResult result;
  if (!channel_.Present()) {
    const auto interfaces = enumerator_.Enumerate();
    if (const auto path = FindDeviceInterface(interfaces, KeyboardInterface::Configuration)) {
      if (auto device = opener_.Open(*path)) {
        result.featureOpened = channel_.Attach(std::move(device));
      } else {
        result.featureUnopenable = true;
      }
    }
  }
  if (!input_) {
    const auto interfaces = enumerator_.Enumerate();
    if (const auto path = FindDeviceInterface(interfaces, KeyboardInterface::Event)) {
      input_ = opener_.Open(*path);
      result.inputOpened = input_ != nullptr;
    }
  }
  // A new connection: nothing sent over an earlier one can still be acknowledged.
  if (result.featureOpened || result.inputOpened) ack_.Reset();
  return result;
}

void DeviceLink::Disconnect() {
  StopListener();  // the listener is the only reader of the event interface: end it first
  channel_.Close();
  input_.reset();
}

bool DeviceLink::HasFeature() const { return channel_.Present(); }

bool DeviceLink::HasInput() const { return input_ != nullptr; }

void DeviceLink::JoinFinishedListener() {
  // A cleared flag means the thread body is past its last statement, so this join returns almost
  // at once.
  if (listener_.joinable() && !listenerRunning_.load()) listener_.join();
}

bool DeviceLink::StartListener(UiSink& sink) {
  JoinFinishedListener();
  // Still joinable here means a listener is running; assigning over a joinable std::thread would
  // terminate the program.
  if (listener_.joinable() || !input_) return false;
  listenerStop_ = false;
  listenerRunning_ = true;
  ack_.SetInterfaceFailed(false);  // until this listener's reads say otherwise
  HidDevice* input = input_.get();
  listener_ = std::thread([this, input, &sink] {
    RunDeviceListener(*input, listenerStop_, ack_, sink, kListenerWait);
    listenerRunning_ = false;
  });
  return true;
}

void DeviceLink::StopListener() {
  // Set before the wake: a listener woken first could see no stop and begin another wait of up to
  // 5000 ms.
  listenerStop_ = true;
  if (input_) input_->WakeReader();  // no waiting out the listener's read time-out
  if (listener_.joinable()) listener_.join();
}

bool DeviceLink::ListenerRunning() const { return listenerRunning_.load(); }

bool DeviceLink::StartReadAllWorker(const DeviceImage& image, UiSink& sink) {
  // workerStarted_ is never cleared, so a second call fails even after the first read has ended or
  // failed.
  if (workerStarted_ || !channel_.Present()) return false;
  workerStarted_ = true;
  workerRunning_ = true;
  worker_ = std::thread([this, image, &sink] {
    StartupReadResult read;
    read.image = image;
    read.complete = ReadAllForStartup(*this, read.image, read.version);
    sink.ConfigurationRead(read);
    workerRunning_ = false;
  });
  return true;
}

bool DeviceLink::ReadAllWorkerRunning() const { return workerRunning_.load(); }

}  // namespace velmora

#pragma once
// A program run for the shell's tests: a fresh program folder, a simulated keyboard kept beside
// it, prompts that answer at once and record what they were asked, and a launcher that records.
#include <filesystem>
#include <memory>
#include <optional>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include "core/keymap/recording_launcher.h"
#include "core/sim/simulated_keyboard.h"
#include "gui/qt/app/app_shell.h"
#include "gui/qt/app/launch_options.h"
#include "gui/qt/ui/main_window.h"

namespace velmora::gui::testing {

struct ShellRun {
  QTemporaryDir home;
  RecordingLauncher launcher;
  Launcher* desktop = nullptr;  // a launcher that really starts things, used instead when set
  QStringList questions;  // "caption|text" of every OK/Cancel question
  QStringList messages;   // "caption|text" of every message
  bool answerOk = false;
  DeviceWatcher* watcher = nullptr;  // the simulated keyboard's plug and unplug when null
  std::optional<std::filesystem::path> simulatedKeyboardFile;  // beside the folder when not set
  std::unique_ptr<AppShell> shell;

  std::filesystem::path folder() const { return ToPath(home.path()); }
  QString file(const QString& name) const { return home.filePath(name); }

  // VER.bin with the digits major and minor at bytes 5 and 7.
  void WriteVersionFile(char major, char minor) {
    QFile ver(file("VER.bin"));
    QVERIFY(ver.open(QIODevice::WriteOnly));
    QByteArray bytes("Ver: 1.9 rel");
    bytes[5] = major;
    bytes[7] = minor;
    ver.write(bytes);
  }

  AppShell& Make(bool notificationArea = true) {
    LaunchOptions options;
    options.folders.assets = folder();  // a portable program folder: assets and data in one
    options.folders.data = folder();
    options.simulatedKeyboard =
        simulatedKeyboardFile ? *simulatedKeyboardFile : ToPath(file("simulated-keyboard.bin"));
    ShellEnvironment environment;
    environment.notificationArea = notificationArea;
    environment.launcher = desktop ? desktop : &launcher;
    environment.watcher = watcher;
    UserPrompts prompts;
    prompts.askOkCancel = [this](const QString& caption, const QString& text) {
      questions << caption + "|" + text;
      return answerOk;
    };
    prompts.tell = [this](const QString& caption, const QString& text) { messages << caption + "|" + text; };
    environment.prompts = prompts;
    shell = std::make_unique<AppShell>(options, environment);
    return *shell;
  }

  sim::SimulatedKeyboard& keyboard() { return *shell->simulatedKeyboard(); }

  // The start-up reader has handed its read over and the window has handled it.
  bool StartupReadDone() { return !shell->link().ReadAllWorkerRunning(); }
};

inline QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline const QString kUpdateOffer = QStringLiteral("固件更新|检测到键盘版本与Driver的版本不匹配，是否进行更新？");

}  // namespace velmora::gui::testing

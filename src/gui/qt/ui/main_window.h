#pragma once
// MainWindow: the borderless main window. Its whole surface is composed from skin pictures by
// RepaintAll; it owns the three skinned sliders of the settings panel and forwards every press,
// move and release to the screens' MainWindowScreen, which decides what they do (buttons, the
// settings panel, the keyboard picture, the save, cancel and restore commands).
//
// The application object creates the window and runs its start-up steps in this order:
// PlaceSlidersAtStart, SizeToSkin, InitLightingSliders, (splash screen), InitReportRateSlider,
// ClosePopups. Device arrival and the start-up read end in OnDeviceSynced; keyboard key events
// in OnDeviceKeyEvent.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QTimer>

#include "core/keymap/assignment.h"
#include "core/macro/macro_moves.h"
#include "core/model/folder_lock.h"
#include "gui/qt/ui/main_window_prompts.h"
#include "gui/qt/ui/skin_frame.h"
#include "screens/main_window/main_window_commands.h"
#include "screens/main_window/main_window_layout.h"
#include "screens/main_window/main_window_screen.h"
#include "screens/main_window/settings_panel.h"

namespace velmora::gui {

struct AppContext;

class BitmapSliderWidget;
class DataFolderWatcher;

class MainWindow : public QDialog, private screens::MainWindowFrontEnd {
  Q_OBJECT

 public:
  explicit MainWindow(AppContext& context, QWidget* parent = nullptr);
  ~MainWindow() override;

  // ---- start-up steps of the window, in the order the application runs them
  // The speed, brightness and report-rate sliders at their start places, 30 x 10 each.
  void PlaceSlidersAtStart();
  // The window takes the size of main.png (unchanged when the picture is missing).
  void SizeToSkin();
  // All four sections of the settings panel folded; speed slider 0..9, brightness slider 0..50
  // at position 1.
  void InitLightingSliders();
  // Report-rate slider 0..3 at position 1.
  void InitReportRateSlider();
  // Both drop-down lists and the help window closed; no key current or hovered.
  void ClosePopups();

  // ---- painting
  // Composes the whole window from the skin and shows it.
  void RepaintAll() override;

  // ---- handlers for the application's device events
  // Moves the three sliders to the image's brightness, speed and report rate (a value outside a
  // slider's range shows at its end; the configuration keeps it until the user moves the slider).
  void MoveSlidersToImage() override;
  // The configuration was read again (lParam 0) or replaced on the host (lParam 1): sliders,
  // changed flags, lighting read again (0 only), keymap.bin, repaint, then versionCheckDue (0 only).
  void OnDeviceSynced(int lParam);
  // A key with a host-side action was pressed on the keyboard (event byte = code).
  void OnDeviceKeyEvent(int code);

  // ---- keymap.bin and MacroDefine.bin saved by another program (main_window_files.cpp)
  // From now on the window notices when another program (velmora-cli, a second window) saves the
  // data files, and takes what it saved: at once when the window has no unsaved edits, otherwise
  // as the user chooses. Every write of the window checks the same first, under the folder's lock.
  void WatchDataFolder();
  // The watcher saw a change: the files are checked now, or a moment later while a dialog is
  // open or another program holds the folder.
  void OnDataFilesChanged();

  // ---- seams
  void SetPrompts(UserPrompts prompts);
  // The modal dialogs of the other subsystems. The key assignment dialog runs for the current key
  // after a click on the keyboard picture and hands back the user's choice (nothing on cancel),
  // which the window applies. Unset: the click ends after reloading the key action table.
  void SetKeyAssignmentDialog(std::function<std::optional<AssignmentRequest>()> run);
  // The macro manager: the edited library when it ended with OK, else null. The window then writes
  // both files with the keys following their macros, and only then takes the library over. Unset:
  // the button does nothing.
  void SetMacroManagerDialog(std::function<std::unique_ptr<MacroLibraryEdit>()> run);
  // The profile manager, placed by the main window's screen rectangle; afterwards the window
  // refreshes from the configuration. Unset: the button does nothing.
  void SetProfileManagerDialog(std::function<void(const QRect& mainWindowRect)> run);

  // ---- the window menu's language choice
  const screens::LanguageMenu& Languages() const { return screen_.languageMenu(); }
  void ChooseLanguage(const std::string& code) { screen_.ChooseLanguage(code); }

  // ---- state, for the application and for tests
  const screens::MainWindowState& State() const { return screen_.state(); }
  const screens::PanelState& Panel() const { return screen_.panel(); }
  // The slider with control id kSliderSpeedId, kSliderBrightnessId or kSliderReportRateId.
  BitmapSliderWidget* Slider(int id) const;
  // Number of full repaints composed so far.
  int RepaintCount() const { return repaintCount_; }
  // The picture on screen.
  const QImage& Frame() const { return presenter_.picture(); }
  // The skin folder: the program folder's png/.
  QString SkinFolder() const;

 signals:
  // A keyboard read was handled: time for the firmware version check.
  void versionCheckDue();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The sliders as the settings panel paints them, and where and whether each one shows.
  screens::PanelSliderFaces SliderFaces() const;
  void PlaceSliders();
  // A slider may have moved: repaint its skin straight on screen when its position changed.
  void OnSliderSkinMoved(int id);
  // The user moved a slider: its setting follows.
  void OnSliderValueChanged(int slot, int value);
  static int SliderSlot(int id);  // 0 speed, 1 brightness, 2 report rate, -1 other ids

  // Input (main_window_input.cpp): the screen decides, the window moves itself when asked.
  bool StartWindowDrag(QPoint globalPoint);

  // MainWindowFrontEnd: what the commands ask of the window.
  void CloseWindow() override;
  void HideWindow() override;
  void ShowBusy(bool busy) override;
  void VersionCheckDue() override;

  // The other windows, as the screen opens them (main_window_commands.cpp).
  screens::MainWindowDialogs Dialogs();

  AppContext& ctx_;
  SkinPresenter presenter_;
  int repaintCount_ = 0;
  int skinWidth_ = 0;
  int skinHeight_ = 0;

  std::array<BitmapSliderWidget*, 3> sliders_{};        // by slot
  std::array<int, 3> lastDrawnPosition_{};      // per slot, what the last direct skin paint showed
  bool movingSliders_ = false;  // the window itself moves the sliders: no setting follows

  bool dragging_ = false;  // a window drag that the window itself carries out
  QPoint dragAnchor_;      // pointer position relative to the window's top-left corner

  QTimer* filesRecheck_ = nullptr;  // OnDataFilesChanged once more, a moment later

  // The window's state, pointer rules and commands.
  screens::MainWindowScreen screen_;
  std::function<std::optional<AssignmentRequest>()> keyAssignmentDialog_;
  std::function<std::unique_ptr<MacroLibraryEdit>()> macroManagerDialog_;
  std::function<void(const QRect&)> profileManagerDialog_;
};

}  // namespace velmora::gui

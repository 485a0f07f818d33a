#pragma once
// CQuorvelDlg: the borderless main window. Its whole surface is composed from skin pictures by
// RepaintAll; it owns the three skinned sliders of the settings panel, routes every click and
// mouse move to the buttons, the settings panel and the keyboard picture, and runs the save,
// cancel and restore commands through the core.
//
// The application object creates the window and runs its start-up steps in this order:
// PlaceSlidersAtStart, SizeToSkin, InitLightingSliders, (splash screen), InitReportRateSlider,
// ClosePopups. Device arrival and the start-up read end in OnDeviceSynced; keyboard key events
// in OnDeviceKeyEvent.
#include <cstdint>
#include <functional>
#include <memory>

#include <QDialog>
#include <QImage>
#include <QPoint>

#include "gui/ui/main_window_layout.h"
#include "gui/ui/main_window_prompts.h"

namespace velmora::gui {

struct AppContext;

class CQuorvelDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CQuorvelDlg(AppContext& context, QWidget* parent = nullptr);
  ~CQuorvelDlg() override;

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
  void RepaintAll();

  // ---- handlers for the application's device events
  // Moves the three sliders to the image's brightness, speed and report rate (and the sliders'
  // next paint stores the values back, clamped to their ranges).
  void MoveSlidersToImage();
  // The configuration was read again (lParam 0) or replaced on the host (lParam 1): sliders,
  // changed flags, lighting read again (0 only), keymap.bin, repaint, then versionCheckDue (0 only).
  void OnDeviceSynced(int lParam);
  // A key with a host-side action was pressed on the keyboard (event byte = code).
  void OnDeviceKeyEvent(int code);

  // ---- seams
  void SetPrompts(UserPrompts prompts);
  // Runs the key assignment for the current key after a click on the keyboard picture (the
  // dialog and, on OK, the apply sequence). Unset: the click ends after reloading the key table.
  void SetKeyAssignmentRunner(std::function<void()> run);
  // Runs the macro manager; unset: the button does nothing.
  void SetMacroManagerRunner(std::function<void()> run);
  // Runs the profile manager next to the given window rectangle (screen pixels); unset: the
  // button does nothing.
  void SetProfileManagerRunner(std::function<void(const QRect& mainWindowRect)> run);

  // ---- state, for the application and for tests
  const MainWindowState& State() const { return m_state; }
  // Number of full repaints composed so far.
  int RepaintCount() const { return m_repaintCount; }
  // The last composed picture of the window.
  const QImage& Frame() const { return m_frame; }

 signals:
  // A keyboard read was handled: time for the firmware version check.
  void versionCheckDue();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Parts;

  AppContext& m_ctx;
  MainWindowState m_state;
  QImage m_frame;
  bool m_frameShownPending = false;
  int m_repaintCount = 0;
  int m_nSkinWidth = 0;
  int m_nSkinHeight = 0;
  UserPrompts m_prompts;
  std::function<void()> m_runKeyAssignment;
  std::function<void()> m_runMacroManager;
  std::function<void(const QRect&)> m_runProfileManager;
  std::unique_ptr<Parts> m_parts;
};

}  // namespace velmora::gui

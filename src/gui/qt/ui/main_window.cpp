/*
 * Composes the main window's picture and keeps it, three slider widgets and the configuration in
 * step. A full repaint places the sliders, then paints from the screen's state into the presenter,
 * whose picture later paint events show. A slider reports back on two paths: sliderSkinMoved
 * repaints just its skin, and valueChanged stores the setting in ctx_.config.image. movingSliders_
 * closes the second path while the window itself sets the sliders. The constructor only creates
 * and connects them, hidden; their ranges and start values come from the Init steps.
 */
#include "gui/qt/ui/main_window.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "gui/qt/app/app_context.h"
#include "gui/qt/app/desktop_identity.h"
#include "gui/qt/ui/bitmap_slider_widget.h"
#include "screens/main_window/help_window.h"
#include "screens/main_window/main_window_picture.h"
#include "gui/qt/ui/qt_canvas.h"
#include "gui/qt/ui/skin_draw.h"
#include "gui/qt/ui/skin_image.h"
#include "screens/main_window/keyboard_picture.h"

namespace velmora::gui {

using namespace velmora::screens;

namespace {

// Indexed by slot, in the order of the three constants below; sliders_ and lastDrawnPosition_ use
// the same slots.
constexpr std::array<int, 3> kSliderIds = {kSliderSpeedId, kSliderBrightnessId, kSliderReportRateId};
constexpr int kSpeedSlot = 0;
constexpr int kBrightnessSlot = 1;
constexpr int kReportSlot = 2;

PanelSlider PanelSliderOf(int slot) { return kPanelSliders[slot]; }

// The range is set before the value because setValue clamps to the current range. Setting either
// can emit valueChanged, so callers raise movingSliders_ around this.
void InitSlider(BitmapSliderWidget& slider, int slot) {
  slider.CreateThumb();
  slider.LoadTrackBitmaps();
  slider.SetThumbOffset(0);
  slider.setRange(PanelSliderMinimum(PanelSliderOf(slot)), PanelSliderMaximum(PanelSliderOf(slot)));
  slider.setSingleStep(1);
  slider.setPageStep(1);
  slider.setValue(PanelSliderStart(PanelSliderOf(slot)));
  slider.SetControlId(kSliderIds[slot]);
}

}  // namespace

MainWindow::MainWindow(AppContext& context, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint),
      ctx_(context),
      presenter_(this),
      screen_(context, *this) {
  screen_.SetDialogs(Dialogs());
  // The dialogs start from the files as they were last saved.
  screen_.SetFilesCheck([this] { OnDataFilesChanged(); });
  SetPrompts(MessageBoxPrompts(this));
  setWindowTitle(QString::fromUtf8(kDesktopEntryName));
  setMouseTracking(true);
  setAttribute(Qt::WA_NoSystemBackground);
  for (int slot = 0; slot < 3; ++slot) {
    auto* slider = new BitmapSliderWidget(this);
    slider->SetControlId(kSliderIds[slot]);
    // An explicit hide keeps the slider from appearing together with the window; PlaceSliders
    // shows it when the panel's state calls for it.
    slider->hide();
    slider->installEventFilter(this);
    connect(slider, &BitmapSliderWidget::sliderSkinMoved, this, &MainWindow::OnSliderSkinMoved);
    connect(slider, &QSlider::valueChanged, this, [this, slot](int value) { OnSliderValueChanged(slot, value); });
    sliders_[slot] = slider;
  }
}

MainWindow::~MainWindow() = default;

QString MainWindow::SkinFolder() const {
  // Appending an empty path adds the trailing separator, and the generic form uses forward slashes
  // on every platform.
  return QString::fromStdU16String((ctx_.skinFolder() / "").generic_u16string());
}

BitmapSliderWidget* MainWindow::Slider(int id) const {
  const int slot = SliderSlot(id);
  return slot < 0 ? nullptr : sliders_[slot];
}

int MainWindow::SliderSlot(int id) {
  for (int slot = 0; slot < 3; ++slot) {
    if (kSliderIds[slot] == id) return slot;
  }
  return -1;
}

// ---- start-up steps

void MainWindow::PlaceSlidersAtStart() {
  // These sizes last only until InitSlider, where LoadTrackBitmaps resizes each slider to its
  // track picture if that loads.
  sliders_[kSpeedSlot]->setGeometry(kSliderLeft, kSpeedSliderTop, kSliderStartWidth, kSliderStartHeight);
  sliders_[kBrightnessSlot]->setGeometry(kSliderLeft, kBrightnessSliderTop, kSliderStartWidth, kSliderStartHeight);
  sliders_[kReportSlot]->setGeometry(kSliderLeft, kReportSliderStartTop, kSliderStartWidth, kSliderStartHeight);
}

void MainWindow::SizeToSkin() {
  const SkinImage base = LoadSkinImage(SkinPicturePath(SkinFolder(), QStringLiteral("main.png")));
  // Without its skin the window keeps the size it always has, so that it can still be found.
  if (base.isNull())
    setFixedSize(kMainWindowWidth, kMainWindowHeight);
  else
    setFixedSize(base.width(), base.height());
}

void MainWindow::InitLightingSliders() {
  MainWindowState& state = screen_.state();
  state.lightingFolded = state.gameModeFolded = state.responseFolded = state.reportFolded = true;
  movingSliders_ = true;
  InitSlider(*sliders_[kSpeedSlot], kSpeedSlot);
  InitSlider(*sliders_[kBrightnessSlot], kBrightnessSlot);
  movingSliders_ = false;
}

void MainWindow::InitReportRateSlider() {
  movingSliders_ = true;
  InitSlider(*sliders_[kReportSlot], kReportSlot);
  movingSliders_ = false;
}

void MainWindow::ClosePopups() { screen_.ClosePopups(); }

// ---- painting

void MainWindow::RepaintAll() {
  ++repaintCount_;
  const QString folder = SkinFolder();
  SkinFrame frame = BeginSkinFrame(presenter_, folder, QString::fromLatin1(screens::kMainWindowBackground));
  skinWidth_ = presenter_.skinSize().width();
  skinHeight_ = presenter_.skinSize().height();
  // The widgets are placed from the same state that PaintMainWindow draws below, so both describe
  // one moment.
  PlaceSliders();
  QtCanvas canvas(frame.dc(), folder);
  PaintMainWindow(canvas, screen_.state(), ctx_.config, screen_.panel(), SliderFaces(), screens::HomePageAddress());
  EndSkinFrame(frame);
}

void MainWindow::paintEvent(QPaintEvent* event) {
  // The first paint composes the picture; later paints show the picture that the last full
  // repaint (and the sliders since) left.
  if (presenter_.picture().isNull()) RepaintAll();
  presenter_.Paint(event);
}

void MainWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  RepaintAll();
}

void MainWindow::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // ActivationChange comes for gaining and for losing activation; only the loss repaints.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) RepaintAll();
}

// ---- sliders

screens::PanelSliderFaces MainWindow::SliderFaces() const {
  return {sliders_[kSpeedSlot]->Geometry(), sliders_[kBrightnessSlot]->Geometry(),
          sliders_[kReportSlot]->Geometry()};
}

// Moves, shows or hides a slider only on a difference, since every full repaint calls this. The
// visibility test looks for a mismatch: isHidden() equal to Shown() means hidden but wanted, or
// visible but not wanted.
void MainWindow::PlaceSliders() {
  const PanelSliderPlaces places = PlacePanelSliders(screen_.state(), ctx_.config.image.LightEffect());
  for (int slot = 0; slot < 3; ++slot) {
    BitmapSliderWidget& slider = *sliders_[slot];
    const Point at = places.At(PanelSliderOf(slot));
    if (slider.pos() != QPoint(at.x, at.y)) slider.move(at.x, at.y);
    // isHidden: the slider's own state, also while the window itself is hidden.
    if (slider.isHidden() == places.Shown(PanelSliderOf(slot))) slider.setVisible(places.Shown(PanelSliderOf(slot)));
  }
}

void MainWindow::OnSliderSkinMoved(int id) {
  const int slot = SliderSlot(id);
  if (slot < 0) return;
  BitmapSliderWidget& slider = *sliders_[slot];
  // The signal comes with every slider paint and mouse move, so an unchanged position is dropped
  // early. Last drawn at 3 and still at 3 returns here; a drag to 4 paints once and records 4.
  if (slider.value() == lastDrawnPosition_[slot]) return;
  {
    SkinDirectPainter painter(presenter_, slider.geometry());
    QtCanvas canvas(painter.dc(), SkinFolder());
    PaintPanelSlider(canvas, screen_.state(), PanelSliderOf(slot), slider.Geometry());
  }
  lastDrawnPosition_[slot] = slider.value();
}

void MainWindow::OnSliderValueChanged(int slot, int value) {
  if (!movingSliders_) StorePanelSliderValue(ctx_.config.image, PanelSliderOf(slot), value);
}

void MainWindow::MoveSlidersToImage() {
  const DeviceImage& image = ctx_.config.image;
  // Without the flag a clamped value would be written back: if the image gave 60 for the 0 to 50
  // brightness slider, it would rest at 50 and OnSliderValueChanged would store 50 over it.
  movingSliders_ = true;
  for (int slot = 0; slot < 3; ++slot) sliders_[slot]->setValue(PanelSliderValue(image, PanelSliderOf(slot)));
  movingSliders_ = false;
  // The repaint leads through NotifyOwner to OnSliderSkinMoved, which draws the sliders whose
  // position changed; hidden ones get no paint event.
  for (BitmapSliderWidget* slider : sliders_) slider->update();
}

// ---- seams

void MainWindow::SetPrompts(UserPrompts prompts) { screen_.commands().SetPrompts(ScreenPrompts(std::move(prompts))); }
void MainWindow::SetKeyAssignmentDialog(std::function<std::optional<AssignmentRequest>()> run) {
  keyAssignmentDialog_ = std::move(run);
  // Dialogs() is called again once the function is stored, so the set handed to screen_ is built
  // with it in place. The two setters below keep the same order.
  screen_.SetDialogs(Dialogs());
}
void MainWindow::SetMacroManagerDialog(std::function<std::unique_ptr<MacroLibraryEdit>()> run) {
  macroManagerDialog_ = std::move(run);
  screen_.SetDialogs(Dialogs());
}
void MainWindow::SetProfileManagerDialog(std::function<void(const QRect&)> run) {
  profileManagerDialog_ = std::move(run);
  screen_.SetDialogs(Dialogs());
}

}  // namespace velmora::gui

/*
 * Composes the main window as one picture held by m_presenter, from which paintEvent fills the
 * widget. RepaintAll rebuilds the whole picture from m_state, m_panel and the configuration, while
 * a moving slider redraws just its own rectangle. Slider values go to the configuration image
 * through OnSliderValueChanged and come back through MoveSlidersToImage; m_movingSliders marks
 * changes made by the program so that they are not stored as user input. The sliders must have
 * been initialised before their values mean anything.
 */
#include "gui/ui/main_window.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "gui/app/app_context.h"
#include "gui/app/desktop_identity.h"
#include "gui/ui/bit_slider.h"
#include "gui/ui/main_window_help.h"
#include "gui/ui/qt_canvas.h"
#include "gui/ui/skin_draw.h"
#include "gui/ui/skin_image.h"
#include "screens/main_window/keyboard_picture.h"

namespace velmora::gui {

using namespace velmora::screens;

namespace {

// Indexed by slot. The slot constants below, m_sliders and kPanelSliders have to keep this same
// order.
constexpr std::array<int, 3> kSliderIds = {kSliderSpeedId, kSliderBrightnessId, kSliderReportRateId};
constexpr int kSpeedSlot = 0;
constexpr int kBrightnessSlot = 1;
constexpr int kReportSlot = 2;

PanelSlider PanelSliderOf(int slot) { return kPanelSliders[slot]; }

// The range comes before the value because QSlider clamps a value to the range in force. Both
// calls can emit valueChanged, so callers set m_movingSliders first.
void InitSlider(CBitSlider& slider, int slot) {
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

// The sliders are created hidden and without range or start value; the Init functions supply
// those, and PlaceSliders decides which of them show.
CQuorvelDlg::CQuorvelDlg(AppContext& context, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint),
      m_ctx(context),
      m_presenter(this),
      m_commands(context, m_state, *this) {
  // Default prompts, so that commands have some from the start; a later SetPrompts call replaces
  // them.
  SetPrompts(MessageBoxPrompts(this));
  setWindowTitle(QString::fromUtf8(kDesktopEntryName));
  setMouseTracking(true);
  setAttribute(Qt::WA_NoSystemBackground);
  for (int slot = 0; slot < 3; ++slot) {
    auto* slider = new CBitSlider(this);
    slider->SetControlId(kSliderIds[slot]);
    slider->hide();
    slider->installEventFilter(this);
    connect(slider, &CBitSlider::sliderSkinMoved, this, &CQuorvelDlg::OnSliderSkinMoved);
    // slot is captured by value because the loop variable is gone by the time the signal arrives.
    connect(slider, &QSlider::valueChanged, this, [this, slot](int value) { OnSliderValueChanged(slot, value); });
    m_sliders[slot] = slider;
  }
}

CQuorvelDlg::~CQuorvelDlg() = default;

QString CQuorvelDlg::SkinFolder() const {
  // Appending an empty component leaves a trailing separator, so "skins/a" becomes "skins/a/"; the
  // generic form uses forward slashes on every platform.
  return QString::fromStdU16String((m_ctx.skinFolder() / "").generic_u16string());
}

// Gives null for an id that belongs to none of the three sliders, so callers must check the
// result.
CBitSlider* CQuorvelDlg::Slider(int id) const {
  const int slot = SliderSlot(id);
  return slot < 0 ? nullptr : m_sliders[slot];
}

int CQuorvelDlg::SliderSlot(int id) {
  for (int slot = 0; slot < 3; ++slot) {
    if (kSliderIds[slot] == id) return slot;
  }
  return -1;
}

// ---- start-up steps

void CQuorvelDlg::PlaceSlidersAtStart() {
  m_sliders[kSpeedSlot]->setGeometry(kSliderLeft, kSpeedSliderTop, kSliderStartWidth, kSliderStartHeight);
  m_sliders[kBrightnessSlot]->setGeometry(kSliderLeft, kBrightnessSliderTop, kSliderStartWidth, kSliderStartHeight);
  m_sliders[kReportSlot]->setGeometry(kSliderLeft, kReportSliderStartTop, kSliderStartWidth, kSliderStartHeight);
}

// Taking the picture's own size lets the fixed coordinates in RepaintAll, such as (936, 5), serve
// as window positions.
void CQuorvelDlg::SizeToSkin() {
  const SkinImage base = LoadSkinImage(SkinPath(SkinFolder(), QStringLiteral("main.png")));
  // Without its skin the window keeps the size it always has, so that it can still be found.
  if (base.isNull())
    setFixedSize(kMainWindowWidth, kMainWindowHeight);
  else
    setFixedSize(base.width(), base.height());
}

void CQuorvelDlg::InitLightingSliders() {
  m_state.lightingFolded = m_state.gameModeFolded = m_state.responseFolded = m_state.reportFolded = true;
  // Without this guard, setting the range and start value would write them over the values held in
  // the configuration image.
  m_movingSliders = true;
  InitSlider(*m_sliders[kSpeedSlot], kSpeedSlot);
  InitSlider(*m_sliders[kBrightnessSlot], kBrightnessSlot);
  m_movingSliders = false;
}

void CQuorvelDlg::InitReportRateSlider() {
  m_movingSliders = true;
  InitSlider(*m_sliders[kReportSlot], kReportSlot);
  m_movingSliders = false;
}

// Changes state only; the picture still shows the open lists until the next RepaintAll.
void CQuorvelDlg::ClosePopups() {
  m_state.helpOpen = m_state.effectListOpen = m_state.responseListOpen = false;
  m_panel.hoverEffectRow = m_panel.hoverResponseRow = kNoRow;
  m_ctx.config.currentKey.index = kNoKey;
  m_nLastHoverKey = kNoKey;
}

// ---- painting

void CQuorvelDlg::RepaintAll() {
  // Each drawing covers what lies beneath it, so the order of the calls is the stacking order.
  ++m_repaintCount;
  const QString folder = SkinFolder();
  SkinFrame frame = BeginSkinFrame(m_presenter, folder, QStringLiteral("main.png"));
  m_nSkinWidth = m_presenter.skinSize().width();
  m_nSkinHeight = m_presenter.skinSize().height();
  QPainter& dc = frame.dc();

  DrawSkinImage(dc, folder, QStringLiteral("button-help-normal.png"), 936, 5);
  if (m_state.helpOpen) {
    DrawSkinImage(dc, folder, QStringLiteral("HelpWindow.png"), kHelpLeft, kHelpTop);
    DrawSkinText(dc, HelpAddressText(HomePageAddress()), kHelpTextX, 25, 0, 0, kHelpTextHeight);
    DrawSkinText(dc, QStringLiteral("驱动更新"), kHelpTextX, 50, 0, 0, kHelpTextHeight);
    DrawSkinText(dc, QString::fromLatin1(kProgramVersionText), kHelpTextX, 75, 0, 0, kHelpTextHeight);
  }
  DrawSkinImage(dc, folder, QStringLiteral("button-min-normal.png"), 957, 5);
  DrawSkinImage(dc, folder, QStringLiteral("button-close-normal.png"), 978, 5);
  DrawSkinImage(dc, folder, QStringLiteral("logo.png"), 19, 32);
  // The canvas draws through the same painter, so its output stacks in order with the direct calls
  // around it.
  QtCanvas canvas(dc, folder);
  PaintKeyboardPicture(canvas, m_ctx.config);
  // The restore and cancel buttons share one face; their texts tell them apart.
  DrawSkinImage(dc, folder, QStringLiteral("button-cancel-normal.png"), 800, 605);
  DrawSkinImage(dc, folder, QStringLiteral("button-cancel-normal.png"), 862, 605);
  DrawSkinImage(dc, folder, QStringLiteral("button-save-normal.png"), 924, 605);
  DrawSkinImage(dc, folder, QStringLiteral("text.png"), 96, 610);
  DrawSkinImage(dc, folder, QStringLiteral("Config.png"), 17, 603);
  DrawSkinText(dc, QStringLiteral("恢复"), 810, 612, kTextBackColor, kWhite, 15);
  DrawSkinText(dc, QStringLiteral("取消"), 872, 612, kTextBackColor, kWhite, 15);
  DrawSkinText(dc, QStringLiteral("保存"), 934, 612, kRowTextBackColor, kWhite, 15);

  // Placing comes before painting because SliderFaces reads the sliders' geometry; the other way
  // round, the panel would be drawn with the places from before a fold or effect change.
  PlaceSliders();
  PaintSettingsPanel(canvas, m_state, m_ctx.config.image, m_panel, SliderFaces());

  EndSkinFrame(frame);
}

void CQuorvelDlg::paintEvent(QPaintEvent* event) {
  // The first paint composes the picture; later paints show the picture that the last full
  // repaint (and the sliders since) left.
  if (m_presenter.picture().isNull()) RepaintAll();
  m_presenter.Paint(event);
}

void CQuorvelDlg::showEvent(QShowEvent* event) {
  // Composes afresh at each show, so state changed while the window was hidden becomes visible.
  QDialog::showEvent(event);
  RepaintAll();
}

void CQuorvelDlg::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // Qt sends ActivationChange both on gaining and on losing activation; the second test picks the
  // loss.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) RepaintAll();
}

// ---- sliders

screens::PanelSliderFaces CQuorvelDlg::SliderFaces() const {
  return {m_sliders[kSpeedSlot]->Geometry(), m_sliders[kBrightnessSlot]->Geometry(),
          m_sliders[kReportSlot]->Geometry()};
}

void CQuorvelDlg::PlaceSliders() {
  const PanelSliderPlaces places = PlacePanelSliders(m_state, m_ctx.config.image.LightEffect());
  for (int slot = 0; slot < 3; ++slot) {
    CBitSlider& slider = *m_sliders[slot];
    const Point at = places.At(PanelSliderOf(slot));
    // Moves only on a real difference, which spares needless move events at each repaint.
    if (slider.pos() != QPoint(at.x, at.y)) slider.move(at.x, at.y);
    // isHidden: the slider's own state, also while the window itself is hidden.
    if (slider.isHidden() == places.Shown(PanelSliderOf(slot))) slider.setVisible(places.Shown(PanelSliderOf(slot)));
  }
}

void CQuorvelDlg::OnSliderSkinMoved(int id) {
  const int slot = SliderSlot(id);
  if (slot < 0) return;
  CBitSlider& slider = *m_sliders[slot];
  // A drag that has not reached another value draws nothing: with 3 drawn last, the picture
  // changes only once the value is no longer 3.
  if (slider.value() == m_lastDrawnPosition[slot]) return;
  {
    // The painter covers just this slider's rectangle, and the block ends it before the drawn
    // value is recorded.
    SkinDirectPainter painter(m_presenter, slider.geometry());
    QtCanvas canvas(painter.dc(), SkinFolder());
    PaintPanelSlider(canvas, m_state, PanelSliderOf(slot), slider.Geometry());
  }
  m_lastDrawnPosition[slot] = slider.value();
}

void CQuorvelDlg::OnSliderValueChanged(int slot, int value) {
  // Stores user changes only; a change made under m_movingSliders came from the image or from
  // initialisation.
  if (!m_movingSliders) StorePanelSliderValue(m_ctx.config.image, PanelSliderOf(slot), value);
}

void CQuorvelDlg::MoveSlidersToImage() {
  const DeviceImage& image = m_ctx.config.image;
  // Guards the whole loop, since setValue emits valueChanged at once and would write back into the
  // image being read.
  m_movingSliders = true;
  for (int slot = 0; slot < 3; ++slot) m_sliders[slot]->setValue(PanelSliderValue(image, PanelSliderOf(slot)));
  m_movingSliders = false;
  // setValue does nothing when the value is unchanged, so a repaint is requested for each slider
  // regardless.
  for (CBitSlider* slider : m_sliders) slider->update();
}

// ---- seams

void CQuorvelDlg::SetPrompts(UserPrompts prompts) { m_commands.SetPrompts(ScreenPrompts(std::move(prompts))); }
// This setter and the two below only keep the callable, replacing the previous one. An empty
// std::function may be stored, but calling it throws.
void CQuorvelDlg::SetKeyAssignmentDialog(std::function<std::optional<AssignmentRequest>()> run) {
  m_keyAssignmentDialog = std::move(run);
}
// The callable returns a unique_ptr, so whoever runs it owns the resulting edit.
void CQuorvelDlg::SetMacroManagerDialog(std::function<std::unique_ptr<MacroLibraryEdit>()> run) {
  m_macroManagerDialog = std::move(run);
}
void CQuorvelDlg::SetProfileManagerDialog(std::function<void(const QRect&)> run) {
  m_profileManagerDialog = std::move(run);
}

}  // namespace velmora::gui

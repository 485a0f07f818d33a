#include "gui/ui/main_window.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "gui/app/app_context.h"

namespace velmora::gui {

struct CQuorvelDlg::Parts {};

CQuorvelDlg::CQuorvelDlg(AppContext& context, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint), m_ctx(context), m_parts(std::make_unique<Parts>()) {
  m_prompts = MessageBoxPrompts(this);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
}

CQuorvelDlg::~CQuorvelDlg() = default;

void CQuorvelDlg::PlaceSlidersAtStart() {}
void CQuorvelDlg::SizeToSkin() {}
void CQuorvelDlg::InitLightingSliders() {
  m_state.lightingFolded = m_state.gameModeFolded = m_state.responseFolded = m_state.reportFolded = true;
}
void CQuorvelDlg::InitReportRateSlider() {}
void CQuorvelDlg::ClosePopups() {
  m_state.helpOpen = m_state.effectListOpen = m_state.responseListOpen = false;
}

void CQuorvelDlg::RepaintAll() {
  ++m_repaintCount;
  m_frameShownPending = true;
  update();
}

void CQuorvelDlg::MoveSlidersToImage() {}
void CQuorvelDlg::OnDeviceSynced(int) { RepaintAll(); }
void CQuorvelDlg::OnDeviceKeyEvent(int) {}

void CQuorvelDlg::SetPrompts(UserPrompts prompts) { m_prompts = std::move(prompts); }
void CQuorvelDlg::SetKeyAssignmentRunner(std::function<void()> run) { m_runKeyAssignment = std::move(run); }
void CQuorvelDlg::SetMacroManagerRunner(std::function<void()> run) { m_runMacroManager = std::move(run); }
void CQuorvelDlg::SetProfileManagerRunner(std::function<void(const QRect&)> run) {
  m_runProfileManager = std::move(run);
}

void CQuorvelDlg::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, m_frame);
  m_frameShownPending = false;
}
void CQuorvelDlg::mousePressEvent(QMouseEvent* event) { QDialog::mousePressEvent(event); }
void CQuorvelDlg::mouseMoveEvent(QMouseEvent* event) { QDialog::mouseMoveEvent(event); }
void CQuorvelDlg::mouseReleaseEvent(QMouseEvent* event) { QDialog::mouseReleaseEvent(event); }
void CQuorvelDlg::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_F1: event->ignore(); return;
    default: QDialog::keyPressEvent(event);
  }
}
void CQuorvelDlg::changeEvent(QEvent* event) { QDialog::changeEvent(event); }
bool CQuorvelDlg::eventFilter(QObject* watched, QEvent* event) { return QDialog::eventFilter(watched, event); }

}  // namespace velmora::gui

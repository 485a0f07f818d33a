#include "gui/keymap/key_map_dialog.h"

#include <algorithm>

#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include "core/keymap/function_catalogue.h"
#include "core/model/key_tables.h"
#include "gui/app/app_context.h"
#include "gui/keymap/capture_box.h"
#include "gui/keymap/key_hook.h"
#include "gui/keymap/vivid_tree.h"
#include "gui/ui/skin_draw.h"
#include "gui/ui/skin_image.h"
#include "gui/ui/skin_scroll_bars.h"

namespace velmora::gui {

namespace {

constexpr char16_t kBackground[] = u"自定义底.png";
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kDimText = 0xC0C0C0;
constexpr std::uint32_t kControlGround = 0x6D6D6D;
constexpr int kTextHeight = 14;
constexpr int kTreeRowHeight = 16;  // rows of the function tree, whatever the desktop's font

QString Str(const char16_t* text) { return QString::fromUtf16(text); }
QString Str(const std::u16string& text) { return QString::fromStdU16String(text); }

void Text(QPainter& dc, const QString& text, int x, int y, std::uint32_t color = kWhite) {
  DrawSkinText(dc, text, x, y, 0, color, kTextHeight, SkinFace::Arial);
}

// White text on the dialog's grey brush.
void ColourControl(QWidget* control) {
  QPalette palette = control->palette();
  for (const auto role : {QPalette::Base, QPalette::Window}) palette.setColor(role, ColorFromRef(kControlGround));
  for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::HighlightedText})
    palette.setColor(role, Qt::white);
  control->setPalette(palette);
  control->setAutoFillBackground(true);
}

QLineEdit* NewBox(QWidget* parent, int id) {
  auto* box = new CaptureBox(parent);
  box->setObjectName(QString::number(id));
  box->setAlignment(Qt::AlignCenter);
  box->setFrame(false);
  ColourControl(box);
  return box;
}

}  // namespace

CKeyMap::CKeyMap(AppContext& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_ctx(context), m_presenter(this) {
  m_prompts = MessageBoxPrompts(this);
  setWindowTitle(QStringLiteral("按键设置"));
  setModal(true);
  setMouseTracking(true);
  setAttribute(Qt::WA_NoSystemBackground);
  setFont(QFont(QStringLiteral("MS Shell Dlg"), 8));

  // The single-key box comes first: it takes the focus when the dialog opens on page 0 without a
  // captured key.
  m_pSingleKey = NewBox(this, kSingleKeyBoxId);
  m_pCombination = NewBox(this, kCombinationBoxId);
  m_pTree = new VividTree(this);
  m_pTree->setObjectName(QString::number(kTreeId));
  m_pMacroList = new QListWidget(this);
  m_pMacroList->setObjectName(QString::number(kMacroListId));
  m_pMacroList->setSortingEnabled(false);
  m_pMacroList->setFrameShape(QFrame::NoFrame);
  ColourControl(m_pMacroList);
  SkinScrollBars(m_pMacroList);
  for (QWidget* control : {static_cast<QWidget*>(m_pSingleKey), static_cast<QWidget*>(m_pCombination),
                           static_cast<QWidget*>(m_pTree), static_cast<QWidget*>(m_pMacroList)}) {
    control->installEventFilter(this);
  }
  m_pTree->viewport()->installEventFilter(this);
  m_pMacroList->viewport()->installEventFilter(this);
}

CKeyMap::~CKeyMap() { ReleaseHook(); }

QString CKeyMap::SkinFolder() const {
  return QString::fromStdU16String((m_ctx.skinFolder() / "Custom" / "").generic_u16string());
}

const KeyActionRecord& CKeyMap::Record() const { return m_ctx.config.table[m_ctx.config.currentKey.index]; }

std::optional<AssignmentRequest> CKeyMap::Run() {
  if (m_ctx.config.currentKey.index >= kKeyCount) return std::nullopt;  // no key was clicked
  Open();
  PlaceOverParent();
  if (exec() != QDialog::Accepted) return std::nullopt;
  return request_;
}

void CKeyMap::PlaceOverParent() {
  const QWidget* owner = parentWidget();
  if (!owner || !owner->isVisible()) return;
  QRect box(QPoint(0, 0), size());
  box.moveCenter(owner->frameGeometry().center());
  move(box.topLeft());
}

// ---- opening

void CKeyMap::Open() {
  // 1. The dialog takes the size of its background picture.
  const SkinImage background = LoadSkinImage(SkinPath(SkinFolder(), Str(kBackground)));
  if (!background.isNull()) {
    setFixedSize(background.width(), background.height());
  } else {
    setFixedSize(325, 280);
  }

  // 2. Hot areas, page, controls.
  m_hover.fill(0);
  m_nPage = kPageKeys;
  m_pTree->setGeometry(10, 60, 295, 160);
  m_pSingleKey->setGeometry(20, 89, 280, 15);
  m_pCombination->setGeometry(20, 139, 280, 15);
  m_pMacroList->setGeometry(20, 79, 280, 150);

  // 3. The tree's bitmaps and solid background.
  m_pTree->PrepareBitmaps();
  m_pTree->SetBackgroundMode(VividTree::kSolidBackground);

  // 4. A function key shows its function; any other key keeps the name chosen last.
  AssignmentRequest& request = request_;
  const KeyActionRecord& record = Record();
  if (record.kind() == static_cast<std::uint8_t>(ActionKind::BasicFunction)) {
    const auto payload = record.payload();
    request.functionName = std::u16string(FindFunctionNameByEntry({payload[0], payload[1], payload[2], payload[3]}));
  }

  // 5, 6. The tree and the macro list.
  FillTree();
  FillMacroList();

  // 7, 8. The captured keys and the page from the record.
  m_tickedRow.reset();
  m_chosenRow.reset();
  m_hotBrowseRow.reset();
  m_pendingResult.reset();
  m_dragging = false;
  m_pSingleKey->clear();
  m_pCombination->clear();
  LoadFromRecord();

  // 9. The key's enable bit.
  request.enabled = IsKeyEnabled(m_ctx.config.image, m_ctx.config.currentKey.index);
  m_nDisableBox = request.enabled ? 0 : 1;
  // 10. The hook is installed once the dialog is on screen (showEvent).
}

void CKeyMap::FillTree() {
  m_pTree->clear();
  const QString wanted = Str(request_.functionName);
  QTreeWidgetItem* group = nullptr;
  QTreeWidgetItem* selected = nullptr;
  for (const CatalogueFunction& function : FunctionCatalogue) {
    QTreeWidgetItem* item = nullptr;
    if (function.group.empty()) {
      group = nullptr;
      item = new QTreeWidgetItem(m_pTree, QStringList(Str(std::u16string(function.name))));
    } else {
      const QString groupName = Str(std::u16string(function.group));
      if (!group || group->text(0) != groupName) group = new QTreeWidgetItem(m_pTree, QStringList(groupName));
      item = new QTreeWidgetItem(group, QStringList(Str(std::u16string(function.name))));
    }
    if (!wanted.isEmpty() && !selected && item->text(0) == wanted) selected = item;
    if (group) group->setSizeHint(0, QSize(0, kTreeRowHeight));
    item->setSizeHint(0, QSize(0, kTreeRowHeight));
  }
  if (selected) {
    if (selected->parent()) selected->parent()->setExpanded(true);
    m_pTree->setCurrentItem(selected);
    m_pTree->scrollToItem(selected);
  } else {
    m_pTree->setCurrentItem(nullptr);
    m_pTree->clearSelection();
  }
}

void CKeyMap::FillMacroList() {
  m_pMacroList->hide();
  m_pMacroList->clear();
  for (const std::u16string& name : m_ctx.macros.MacroNames()) m_pMacroList->addItem(Str(name));
  m_pMacroList->setCurrentRow(-1);
}

void CKeyMap::LoadFromRecord() {
  AssignmentRequest& request = request_;
  const KeyActionRecord& record = Record();
  ClearCaptured();
  request.count = 0;
  request.choice = static_cast<AssignmentChoice>(record.kind());
  request.count = record.count();
  m_bFirstFocus = false;
  QLineEdit* focusBox = nullptr;

  switch (static_cast<ActionKind>(record.kind())) {
    case ActionKind::SingleKey:
      std::ranges::copy(record.payload(), request.capturedKeys.begin());
      request.count = 1;
      m_pSingleKey->setText(Str(m_ctx.keyNames.Name(request.capturedKeys[0])));
      focusBox = m_pSingleKey;
      m_nPage = kPageKeys;
      break;
    case ActionKind::Combination:
      std::ranges::copy(record.payload(), request.capturedKeys.begin());
      m_pCombination->setText(CapturedNames(static_cast<int>(kMaxCombinationKeys)));
      focusBox = m_pCombination;
      m_nPage = kPageKeys;
      break;
    case ActionKind::Macro:
      m_nPage = record.payload()[0] == 4 ? kPageMacro : kPageKeys;
      break;
    case ActionKind::BasicFunction: m_nPage = kPageFunction; break;
    case ActionKind::PlaySound:
    case ActionKind::StartProgram:
    case ActionKind::OpenFile:
    case ActionKind::OpenFolder:
      m_nPage = kPageAdvanced;
      request.path = record.path();
      m_chosenRow = record.kind() - static_cast<int>(ActionKind::PlaySound);
      break;
    default: m_nPage = kPageKeys; break;
  }
  ShowPageControls();
  if (focusBox) {
    m_bFirstFocus = true;
    focusBox->setFocus();
    focusBox->end(false);
  } else if (m_nPage == kPageKeys) {
    // Nothing loaded: the single-key box takes the focus and with it the single-key mode.
    m_pSingleKey->setFocus();
    OnSingleKeyFocus();
  } else if (m_nPage == kPageMacro) {
    m_pMacroList->setFocus();
    const int row = record.payload()[2];
    m_pMacroList->setCurrentRow(row < m_pMacroList->count() ? row : -1);
  }
}

// ---- painting

void CKeyMap::ShowPageControls() {
  m_pSingleKey->setVisible(m_nPage == kPageKeys);
  m_pCombination->setVisible(m_nPage == kPageKeys);
  m_pMacroList->setVisible(m_nPage == kPageMacro);
  m_pTree->setVisible(m_nPage == kPageFunction);
}

void CKeyMap::paintEvent(QPaintEvent* event) {
  Compose();
  m_presenter.Paint(event);
}

void CKeyMap::Compose() {
  const QString folder = SkinFolder();
  SkinFrame frame = BeginSkinFrame(m_presenter, folder, Str(kBackground));
  QPainter& dc = frame.dc();
  const std::uint8_t vk = m_ctx.config.currentKey.defaultVk;
  Text(dc, QStringLiteral("当前按键：") + Str(m_ctx.keyNames.Name(vk)), 2, 2);
  for (int area = kKeyMapClose; area <= kKeyMapTabStrip; ++area) {
    const KeyMapHotArea& hot = kKeyMapHotAreas[area];
    DrawSkinImage(dc, folder, Str(m_hover[area] ? hot.hoverPicture : hot.normalPicture), hot.rect.left, hot.rect.top);
  }
  DrawPage(dc);

  const HotRect& box = kKeyMapHotAreas[kKeyMapDisableBox].rect;
  DrawSkinImage(dc, folder, Str(m_nDisableBox ? u"Enable.png" : u"Disable.png"), box.left, box.top);
  Text(dc, QStringLiteral("禁用按键"), 34, 249);
  for (int area = kKeyMapDefault; area <= kKeyMapSave; ++area) {
    const KeyMapHotArea& hot = kKeyMapHotAreas[area];
    DrawSkinImage(dc, folder, Str(m_hover[area] ? hot.hoverPicture : hot.normalPicture), hot.rect.left, hot.rect.top);
  }
  Text(dc, QStringLiteral("初始值"), 158, 250);
  Text(dc, QStringLiteral("取消"), 218, 250);
  Text(dc, QStringLiteral("保存"), 270, 250);
  EndSkinFrame(frame);
}

void CKeyMap::DrawPage(QPainter& dc) {
  for (int page = 0; page < kPageCount; ++page) {
    const TabLabel& tab = kTabLabels[page];
    Text(dc, Str(tab.text), tab.x, 39, page == m_nPage ? kWhite : kDimText);
  }
  DrawSkinImage(dc, SkinFolder(), QStringLiteral("cursor.png"), kTabLabels[m_nPage].markerX, 30);
  if (m_nPage == kPageKeys) {
    Text(dc, QStringLiteral("单键"), 20, 69, kDimText);
    Text(dc, QStringLiteral("组合键"), 20, 119, kDimText);
  } else if (m_nPage == kPageAdvanced) {
    DrawAdvancedPage(dc);
  }
}

void CKeyMap::DrawAdvancedPage(QPainter& dc) {
  const QString folder = SkinFolder();
  DrawSkinImage(dc, folder, QStringLiteral("宏-底.png"), 15, 66);
  for (int row = 0; row < kAdvancedRowCount; ++row) {
    const int y0 = AdvancedRowTop(row);
    const bool ticked = m_tickedRow == row || m_chosenRow == row;
    DrawSkinImage(dc, folder, ticked ? QStringLiteral("enable.png") : QStringLiteral("disable.png"), 15, y0 + 4);
    Text(dc, Str(kAdvancedRowLabels[row]), 30, y0 + 1);
    DrawSkinImage(dc, folder, QStringLiteral("高级功能.png"), 83, y0);
    DrawSkinImage(dc, folder, m_hotBrowseRow == row ? QStringLiteral("浏览02.png") : QStringLiteral("浏览.png"), 256,
                  y0);
  }
  if (m_chosenRow) {
    Text(dc, ShortenedPathForDisplay(Str(request_.path)), 85, AdvancedRowTop(*m_chosenRow) + 1);
  }
}

// ---- mouse

void CKeyMap::mouseMoveEvent(QMouseEvent* event) {
  if (m_dragging) {
    if (!m_systemMove) move(event->globalPosition().toPoint() - m_dragAnchor);
    return;
  }
  if (m_pressedOnBackground && (event->buttons() & Qt::LeftButton)) {
    // The captionless dialog moves with the pointer while the button is held on its background:
    // by the window system where it can, otherwise by following the pointer.
    m_pressedOnBackground = false;
    QWindow* window = windowHandle();
    m_systemMove = window && window->startSystemMove();
    m_dragging = true;
    return;
  }
  const QPoint p = event->position().toPoint();
  const int area = HitTestKeyMapArea(p.x(), p.y());
  bool repaint = false;
  if (area != m_nLastHover || area == kKeyMapNoArea) {
    if (area == kKeyMapNoArea) {
      for (int other = 0; other < kKeyMapAreaCount; ++other) {
        if (other != kKeyMapDisableBox && m_hover[other]) {
          m_hover[other] = 0;
          repaint = true;
        }
      }
    }
    if (area != m_nLastHover) {
      // Leaving one area for another: the one left shows its normal face.
      if (m_nLastHover != kKeyMapNoArea && m_nLastHover != kKeyMapDisableBox && m_hover[m_nLastHover]) {
        m_hover[m_nLastHover] = 0;
      }
      repaint = true;
    }
    m_nLastHover = area;
    if (area != kKeyMapNoArea && area != kKeyMapDisableBox) m_hover[area] = 1;
  }
  if (m_nPage == kPageAdvanced) {
    const auto hit = HitTestAdvanced(p.x(), p.y());
    const std::optional<int> browse =
        hit && hit->part == AdvancedPart::Browse ? std::optional<int>(hit->row) : std::nullopt;
    if (browse != m_hotBrowseRow) {
      m_hotBrowseRow = browse;
      repaint = true;
    }
  }
  if (repaint) update();
  QDialog::mouseMoveEvent(event);
}

void CKeyMap::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  m_pressedOnBackground = event->button() == Qt::LeftButton && HitTestKeyMapArea(p.x(), p.y()) == kKeyMapNoArea &&
                          !(m_nPage == kPageAdvanced && HitTestAdvanced(p.x(), p.y()));
  m_dragAnchor = event->globalPosition().toPoint() - frameGeometry().topLeft();
  // A drag whose release went to the window system has ended.
  m_dragging = false;
  QDialog::mousePressEvent(event);
}

void CKeyMap::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QDialog::mouseReleaseEvent(event);
    return;
  }
  m_pressedOnBackground = false;
  if (m_dragging) {
    // The release ends the drag; it is no click.
    m_dragging = false;
    return;
  }
  const QPoint p = event->position().toPoint();
  ReleaseAt(p.x(), p.y());
}

void CKeyMap::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  InstallHook();
}

void CKeyMap::hideEvent(QHideEvent* event) {
  ReleaseHook();
  QDialog::hideEvent(event);
}

void CKeyMap::InstallHook() {
  KeyHook* hook = m_ctx.keyHook;
  if (!hook || m_bHookInstalled) return;
  if (!m_bHookConnected) {
    m_bHookConnected = true;
    connect(hook, &KeyHook::hookedKey, this, [this](QWidget* owner, int vk, bool release) {
      if (owner == this && !release) OnHookedKey(vk);
    });
    connect(hook, &KeyHook::hookRemoved, this, [this](QWidget* owner) {
      if (owner == this) m_bHookInstalled = false;
    });
  }
  m_bHookInstalled = hook->installhook(this, KeyHook::PressesOnly);
}

void CKeyMap::ReleaseHook() {
  if (m_bHookInstalled && m_ctx.keyHook) m_ctx.keyHook->removehook();
  m_bHookInstalled = false;
}

}  // namespace velmora::gui

/*
 * Runs a skinned modal dialog that lists profiles and works on them through ProfileManager. Open
 * makes sure the folder exists, scans it, fills the list and draws the skin picture that
 * paintEvent then shows. A click on a button area or a choice in the right-click menu calls a
 * command, and the manager's result normally goes to Finish, which tells the user what is needed
 * and refills the list. A row number is passed on as a profile index, so the list has to follow
 * the manager's order.
 */
#include "gui/profile/configure_dlg.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>

#include "core/profile/save_then_export.h"
#include "gui/app/app_context.h"
#include "gui/macro/transparent_list_box.h"
#include "gui/ui/skin_draw.h"
#include "gui/ui/save_messages.h"
#include "gui/ui/skin_image.h"

namespace velmora::gui {

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
// Blue and green are full and red is zero, so the selected row is drawn in cyan.
constexpr std::uint32_t kSelectedColour = 0xFFFF00;  // colour references, 0x00BBGGRR
constexpr std::uint32_t kBlack = 0x000000;
constexpr int kTextHeight = 16;

QString FromPath(const std::filesystem::path& path) { return QString::fromStdU16String(path.generic_u16string()); }
QString FromU16(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

CConfigureDlg::CConfigureDlg(AppContext& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_ctx(context),
      m_manager(ProfileFolderOf(context.programFolder)),
      m_presenter(this) {
  setWindowTitle(QString::fromUtf16(u"配置管理"));
  setAttribute(Qt::WA_NoSystemBackground);
  m_prompts = MessageBoxPrompts(this);
  m_fileDialogs = PlatformProfileFileDialogs(this);

  m_list = new CTransparentListBox(this);
  m_list->m_nMode = CTransparentListBox::kModeProfiles;
  m_list->setGeometry(kConfigListRect);
  // Mouse events of a scroll area arrive at its viewport, so the filter goes there and not on the
  // list itself.
  m_list->viewport()->installEventFilter(this);
  // Queued: the list is rebuilt after a rename, which must not happen inside the list's own edit.
  connect(m_list, &CTransparentListBox::listEditEnd, this, &CConfigureDlg::OnListEditEnd, Qt::QueuedConnection);

  m_menu = new QMenu(this);
  const struct {
    int command;
    const char16_t* text;
  } items[] = {{kProfileNew, u"新建"},
               {kProfileCopy, u"复制"},
               {kProfileSave, u"保存"},
               {kProfileLoad, u"加载"},
               {kProfileDelete, u"删除"}};
  // Each action carries its command id, which eventFilter reads back and passes to RunCommand.
  for (const auto& item : items) m_menu->addAction(QString::fromUtf16(item.text))->setData(item.command);
}

CConfigureDlg::~CConfigureDlg() = default;

void CConfigureDlg::SetPrompts(UserPrompts prompts) { m_prompts = std::move(prompts); }
void CConfigureDlg::SetFileDialogs(ProfileFileDialogs dialogs) { m_fileDialogs = std::move(dialogs); }

QString CConfigureDlg::ImageFolder() const { return FromPath(m_ctx.skinFolder() / "Config" / ""); }

// ---- opening

void CConfigureDlg::Run(const QRect& mainWindowRect) {
  Open(mainWindowRect);
  exec();
}

void CConfigureDlg::Open(const QRect& mainWindowRect) {
  m_manager = ProfileManager(ProfileFolderOf(m_ctx.programFolder));
  // The folder is shipped beside the program; one that went missing is made again, so that New
  // has somewhere to write.
  EnsureProfileFolder(m_manager.Folder());

  const SkinImage skin = LoadSkinImage(SkinPath(ImageFolder(), QStringLiteral("Config.png")));
  // The fallback size still contains all the click areas, which reach x 262 and y 624, so the
  // dialog can be used and closed without its skin.
  QSize size = skin.isNull() ? QSize(264, 640) : QSize(skin.width(), skin.height());
  setFixedSize(size);
  move(mainWindowRect.left() - 1, mainWindowRect.top() - 1);

  m_list->setGeometry(kConfigListRect);
  m_list->SetFontAndColours(SkinFace::Hei, 15, kWhite, kSelectedColour, true, 2, kBlack);
  // The scan comes first, since FillList shows only what the manager last found.
  m_manager.Scan();
  FillList();
  Repaint();
}

// ---- painting

void CConfigureDlg::Repaint() {
  const QString folder = ImageFolder();
  SkinFrame frame = BeginSkinFrame(m_presenter, folder, QStringLiteral("Config.png"));
  QPainter& dc = frame.dc();
  DrawSkinText(dc, QString::fromUtf16(u"配置"), 10, 10, 0, kWhite, kTextHeight, SkinFace::Arial);
  // The pictures sit one pixel up and left of their click areas: this one at 247, 10 and
  // kConfigCloseArea from 248, 11. Moving one means moving the other.
  DrawSkinImage(dc, folder, QStringLiteral("button-close-normal.png"), 247, 10);
  DrawSkinImage(dc, folder, QStringLiteral("New.png"), 13, 575);
  DrawSkinText(dc, QString::fromUtf16(u"新建"), 30, 578, 0, kWhite, kTextHeight, SkinFace::Arial);
  DrawSkinImage(dc, folder, QStringLiteral("Delete.png"), 183, 575);
  DrawSkinText(dc, QString::fromUtf16(u"删除"), 200, 578, 0, kWhite, kTextHeight, SkinFace::Arial);
  EndSkinFrame(frame);
}

void CConfigureDlg::paintEvent(QPaintEvent* event) {
  if (m_presenter.picture().isNull()) Repaint();
  m_presenter.Paint(event);
}

// ---- input

void CConfigureDlg::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QDialog::mouseReleaseEvent(event);
  const QPoint at = event->position().toPoint();
  // Only the release point counts; where the button went down is not checked.
  if (kConfigCloseArea.contains(at)) {
    accept();
  } else if (kConfigNewArea.contains(at)) {
    New();
  } else if (kConfigDeleteArea.contains(at)) {
    Delete();
  }
}

void CConfigureDlg::keyPressEvent(QKeyEvent* event) {
  // Enter is no default button here: it neither closes the dialog nor runs a command.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return event->accept();
  QDialog::keyPressEvent(event);
}

bool CConfigureDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::RightButton) {
      if (QAction* chosen = m_menu->exec(mouse->globalPosition().toPoint())) RunCommand(chosen->data().toInt());
      // Swallowing the press keeps it from the list, so a right-click does not change the
      // selection and the command works on the row selected before.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// ---- commands

void CConfigureDlg::RunCommand(int command) {
  switch (command) {
    case kProfileNew:
      return New();
    case kProfileCopy:
      return Copy();
    case kProfileSave:
      return Save();
    case kProfileLoad:
      return Load();
    case kProfileDelete:
      return Delete();
    default:
      return;
  }
}

std::optional<std::size_t> CConfigureDlg::Selected() const {
  const int row = m_list->CurSel();
  if (row < 0) return std::nullopt;
  return static_cast<std::size_t>(row);
}

void CConfigureDlg::New() { Finish(m_manager.New(), std::nullopt); }

void CConfigureDlg::Copy() { Finish(m_manager.Copy(Selected()), Selected()); }

void CConfigureDlg::Save() {
  const auto selected = Selected();
  const SaveThenExportResult saved = SaveThenExport(m_manager, selected, m_ctx.configurationRead, m_ctx.config.image,
                                                    m_ctx.config.table, m_fileDialogs.chooseExportFile);
  if (saved.step == SaveThenExportResult::Step::NothingRead) {
    // Returns without Finish, so the list and its selection stay as they are.
    if (m_prompts.tell) m_prompts.tell(FromU16(kProfileCaption), NothingReadText(QStringLiteral("不能保存配置")));
    return;
  }
  Finish(saved.result, selected);
}

void CConfigureDlg::Load() {
  const auto selected = Selected();
  // Without a selection the manager is called with no file, just to get a result to report, and no
  // file dialog opens.
  if (!selected) return Finish(m_manager.Load(selected, std::nullopt, m_ctx.config.image, m_ctx.config.table), selected);
  const auto chosen = m_fileDialogs.chooseImportFile ? m_fileDialogs.chooseImportFile() : std::nullopt;
  const ProfileResult result = m_manager.Load(selected, chosen, m_ctx.config.image, m_ctx.config.table);
  if (result.status == ProfileStatus::Done) m_ctx.configurationRead = true;  // a whole configuration
  Finish(result, selected);
}

void CConfigureDlg::Delete() {
  const auto selected = Selected();
  // Checked before the question, so the user is not asked to confirm a deletion the manager
  // refuses.
  const ProfileResult check = m_manager.CheckDelete(selected);
  if (check.status != ProfileStatus::Done) return Finish(check, selected);
  // A deletion cannot be undone: Cancel is the default answer.
  if (!AskDestructive(m_prompts, FromU16(kProfileCaption), FromU16(kDeleteProfileQuestion))) {
    // Declining still rescans the folder and refills the list, with the same row number selected
    // again if it still exists.
    m_manager.Scan();
    return FillList(selected);
  }
  Finish(m_manager.Delete(selected), std::nullopt);
}

void CConfigureDlg::OnListEditEnd(int oldIndex, int newIndex) {
  // The signal is queued, so the list may have changed since; a row number that no longer fits is
  // ignored.
  if (oldIndex < 0 || newIndex < 0 || newIndex >= m_list->count()) return;
  const QString typed = m_list->GetText(newIndex);
  // The old row number names the profile in the manager, which has not seen the rename yet, while
  // the new one finds the typed text. Finish then refills the list from the manager, so a refused
  // name disappears from the row.
  const ProfileResult result = m_manager.Rename(static_cast<std::size_t>(oldIndex), typed.toStdU16String());
  Finish(result, static_cast<std::size_t>(oldIndex));
}

void CConfigureDlg::Finish(const ProfileResult& result, std::optional<std::size_t> keepSelected) {
  // A non-empty inUse is reported first, whatever the status; a failure with a problem text comes
  // next, and other results show their message alone.
  if (!result.inUse.empty()) {
    if (m_prompts.tell) {
      m_prompts.tell(FromU16(kProfileCaption), FolderInUseText(result.inUse, QStringLiteral("配置文件没有改变。")));
    }
  } else if (result.status == ProfileStatus::Failed && !result.problem.empty() && m_prompts.tell) {
    m_prompts.tell(FromU16(kProfileCaption),
                   FromU16(ProfileMessageText(result.message)) + QString::fromStdString(result.problem));
  } else {
    // Refusals and failures, and a load that went otherwise than asked (the factory configuration).
    Tell(result.message);
  }
  // An index in the result wins over the caller's; with neither, nothing stays selected.
  FillList(result.index ? result.index : keepSelected);
}

void CConfigureDlg::Tell(ProfileMessage message) {
  if (message == ProfileMessage::None || !m_prompts.tell) return;
  // "Fail" carries the program's own caption; every other message the dialog's.
  const QString caption = message == ProfileMessage::RenameFailed ? QCoreApplication::applicationName()
                                                                  : FromU16(kProfileCaption);
  m_prompts.tell(caption, FromU16(ProfileMessageText(message)));
}

void CConfigureDlg::FillList(std::optional<std::size_t> select) {
  m_list->ResetContent();
  for (const Profile& profile : m_manager.Profiles()) m_list->AddString(FromU16(profile.name));
  // An index past the end selects nothing: with 3 profiles left, row 3 fails the test.
  if (select && *select < m_manager.Profiles().size()) m_list->SetCurSel(static_cast<int>(*select));
}

}  // namespace velmora::gui

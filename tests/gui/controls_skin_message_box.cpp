// The skinned message boxes: the texts of their buttons, which answer Return and Escape give,
// and the skin's dark ground behind the text.
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "gui/qt/ui/main_window_prompts.h"
#include "gui/qt/ui/skin_message_box.h"
#include "gui/qt/ui/qt_canvas.h"
#include "screens/skin_palette.h"
#include "screens/text/texts.h"
#include "message_box_answer.h"

using namespace velmora::gui;
using velmora::gui::testing::AnswerNextMessageBox;

Q_DECLARE_METATYPE(velmora::gui::PromptDefault)

class SkinMessageBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void keyAnswersTheQuestion_data() {
    QTest::addColumn<PromptDefault>("preferred");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<bool>("ok");
    QTest::newRow("Return takes OK by default") << PromptDefault::Ok << Qt::Key_Return << true;
    QTest::newRow("Return takes Cancel where Cancel is the default") << PromptDefault::Cancel << Qt::Key_Return << false;
    QTest::newRow("Escape cancels") << PromptDefault::Ok << Qt::Key_Escape << false;
  }
  void keyAnswersTheQuestion() {
    QFETCH(PromptDefault, preferred);
    QFETCH(Qt::Key, key);
    QFETCH(bool, ok);
    QStringList buttons;
    QString caption, text;
    const auto answer = AnswerNextMessageBox(key, [&](QMessageBox& box) {
      caption = box.windowTitle();
      text = box.text();
      for (QAbstractButton* b : box.buttons()) buttons << b->text();
    });
    QCOMPARE(AskSkinned(nullptr, QStringLiteral("出厂设置"), QStringLiteral("确认恢复至出厂设置吗？"), preferred), ok);
    QVERIFY(answer->answered);
    QCOMPARE(caption, QStringLiteral("出厂设置"));
    QCOMPARE(text, QStringLiteral("确认恢复至出厂设置吗？"));
    buttons.sort();
    QCOMPARE(buttons, (QStringList{QStringLiteral("取消"), QStringLiteral("确定")}));
  }

  void messageHasOneOkButton() {
    QStringList buttons;
    const auto answer = AnswerNextMessageBox(Qt::Key_Return, [&](QMessageBox& box) {
      for (QAbstractButton* b : box.buttons()) buttons << b->text();
    });
    TellSkinned(nullptr, QStringLiteral("保存"), QStringLiteral("没有检测到键盘。"));
    QVERIFY(answer->answered);
    QCOMPARE(buttons, QStringList{QStringLiteral("确定")});
  }

  void buttonsSpeakTheProgramsLanguage() {
    QVERIFY(velmora::screens::UseLanguage("en"));
    QStringList buttons;
    const auto answer = AnswerNextMessageBox(Qt::Key_Escape, [&](QMessageBox& box) {
      for (QAbstractButton* b : box.buttons()) buttons << b->text();
    });
    AskSkinned(nullptr, QStringLiteral("Factory settings"), QStringLiteral("Restore the factory settings?"),
               PromptDefault::Cancel);
    velmora::screens::UseLanguage(velmora::screens::kReferenceLanguage);
    QVERIFY(answer->answered);
    buttons.sort();
    QCOMPARE(buttons, (QStringList{QStringLiteral("Cancel"), QStringLiteral("OK")}));
  }

  // A long text of several lines (a path, the program holding the folder, what to do) is shown
  // whole, wrapped, never cut off at the box's edge.
  void longTextIsShownWhole() {
    const QString text = QStringLiteral("the configuration is in use by velmora-cli (pid 123456)。\n"
                                        "设置没有发送到键盘，也没有写入任何文件。请等它结束后再试一次。");
    const auto box = MakeSkinnedMessageBox(nullptr, QStringLiteral("保存"), text, false, PromptDefault::Ok);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(label);
    if (label->wordWrap()) {
      QVERIFY(label->heightForWidth(label->width()) <= label->height());
    } else {
      QVERIFY(label->sizeHint().width() <= label->width());
    }
    QVERIFY(label->geometry().right() < box->width());
  }

  // The box is drawn on the skin's window ground with the skin's light text, not in the
  // desktop's colours.
  void boxWearsTheSkin() {
    const auto box = MakeSkinnedMessageBox(nullptr, QStringLiteral("固件更新"), QStringLiteral("WWWWWWWWWW"), true,
                                           PromptDefault::Ok);
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    const QImage picture = box->grab().toImage();
    QCOMPARE(picture.pixel(2, 2) & 0xFFFFFF, ToQColor(velmora::screens::palette::kWindow).rgb() & 0xFFFFFF);
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(label);
    QCOMPARE(label->palette().color(QPalette::WindowText).rgb(), ToQColor(velmora::screens::palette::kText).rgb());
    auto* ok = qobject_cast<QPushButton*>(box->button(QMessageBox::Ok));
    QVERIFY(ok && ok->isDefault());
    // The text never turns into markup (names of files and macros come from the user).
    QCOMPARE(box->textFormat(), Qt::PlainText);
  }

  // The prompts of the windows: the factory reset question (and any other that would destroy
  // something by an accidental OK) defaults to Cancel, every other question to OK.
  void windowPromptsChooseTheDefault() {
    QWidget owner;
    owner.show();
    const UserPrompts prompts = MessageBoxPrompts(&owner);
    auto answer = AnswerNextMessageBox(Qt::Key_Return);
    QVERIFY(!AskDestructive(prompts, QStringLiteral("出厂设置"), QStringLiteral("确认恢复至出厂设置吗？")));
    QVERIFY(answer->answered);
    answer = AnswerNextMessageBox(Qt::Key_Return);
    QVERIFY(prompts.askOkCancel(QStringLiteral("固件更新"), QStringLiteral("是否进行更新？")));
    QVERIFY(answer->answered);
  }
};

QTEST_MAIN(SkinMessageBoxTest)
#include "controls_skin_message_box.moc"

#include "app/spinner.h"
#include "app_test_fixture.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

void Press(const char* spinner, const char* button, int times, const TWindowFixture& fixture) {
    auto* arrow = fixture.Find<TSpinner>(spinner)->findChild<QToolButton*>(button);
    for (int i = 0; i < times; ++i) {
        QTest::mouseClick(arrow, Qt::LeftButton);
    }
}

} // namespace

class SpinnerTest : public QObject {
    Q_OBJECT

private slots:
    void writesItsPositionAtCreation() {
        QLineEdit field;
        const TSpinner spinner(field, 4, 30, 2, 10, nullptr);
        QCOMPARE(field.text(), QStringLiteral("10"));
        QCOMPARE(spinner.Position(), 10);
    }

    void neverTakesTheFocus() {
        QLineEdit field;
        const TSpinner spinner(field, 4, 30, 2, 10, nullptr);
        QCOMPARE(spinner.focusPolicy(), Qt::NoFocus);
        for (const QToolButton* button : spinner.findChildren<QToolButton*>()) {
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
            QVERIFY(button->autoRepeat());
        }
    }

    void upDown1StepsTBetween4And30() {
        TWindowFixture fixture;
        auto* t = fixture.Find<QLineEdit>("t_Edit");
        Press("UpDown1", "Up", 10, fixture);
        QCOMPARE(t->text(), QStringLiteral("30"));
        Press("UpDown1", "Up", 3, fixture);
        QCOMPARE(t->text(), QStringLiteral("30"));
        Press("UpDown1", "Down", 10, fixture);
        QCOMPARE(t->text(), QStringLiteral("10"));
        Press("UpDown1", "Down", 3, fixture);
        QCOMPARE(t->text(), QStringLiteral("4"));
        Press("UpDown1", "Down", 3, fixture);
        QCOMPARE(t->text(), QStringLiteral("4"));
    }

    void upDown2StepsHaBetween20And100() {
        TWindowFixture fixture;
        auto* ha = fixture.Find<QLineEdit>("ha_Edit");
        Press("UpDown2", "Up", 13, fixture);
        QCOMPARE(ha->text(), QStringLiteral("100"));
        Press("UpDown2", "Up", 1, fixture);
        QCOMPARE(ha->text(), QStringLiteral("100"));

        TWindowFixture fresh;
        Press("UpDown2", "Down", 3, fresh);
        QCOMPARE(fresh.Find<QLineEdit>("ha_Edit")->text(), QStringLiteral("20"));
        Press("UpDown2", "Down", 1, fresh);
        QCOMPARE(fresh.Find<QLineEdit>("ha_Edit")->text(), QStringLiteral("20"));
    }

    void upDown3StepsHgBetween0And100() {
        TWindowFixture fixture;
        auto* hg = fixture.Find<QLineEdit>("hg_Edit");
        Press("UpDown3", "Up", 10, fixture);
        QCOMPARE(hg->text(), QStringLiteral("100"));

        TWindowFixture fresh;
        Press("UpDown3", "Down", 10, fresh);
        QCOMPARE(fresh.Find<QLineEdit>("hg_Edit")->text(), QStringLiteral("0"));
        Press("UpDown3", "Down", 1, fresh);
        QCOMPARE(fresh.Find<QLineEdit>("hg_Edit")->text(), QStringLiteral("0"));
    }

    void theUpAndDownKeysInTheFieldActLikeTheButtons() {
        TWindowFixture fixture;
        auto* t = fixture.Find<QLineEdit>("t_Edit");
        QTest::keyClick(t, Qt::Key_Up);
        QCOMPARE(t->text(), QStringLiteral("12"));
        QTest::keyClick(t, Qt::Key_Down);
        QTest::keyClick(t, Qt::Key_Down);
        QCOMPARE(t->text(), QStringLiteral("8"));
    }

    void aStepGoesFromATypedWholeNumberInRange() {
        QLineEdit field;
        TSpinner spinner(field, 20, 100, 5, 35, nullptr);
        field.setText(QStringLiteral("98"));
        QTest::keyClick(&field, Qt::Key_Up);
        QCOMPARE(field.text(), QStringLiteral("100"));
        QCOMPARE(spinner.Position(), 100);
        field.setText(QStringLiteral("21"));
        QTest::keyClick(&field, Qt::Key_Down);
        QCOMPARE(field.text(), QStringLiteral("20"));
    }

    void aStepGoesFromTheLastValueWhenTheTextIsNoWholeNumberInRange() {
        QLineEdit field;
        TSpinner spinner(field, 20, 100, 5, 35, nullptr);
        for (const char* typed : {"abc", "2.5", "", "500", "-40"}) {
            field.setText(QString::fromLatin1(typed));
            QTest::keyClick(&field, Qt::Key_Up);
            QCOMPARE(field.text(), QString::number(spinner.Position()));
        }
        QCOMPARE(spinner.Position(), 60);
    }

    void atALimitATypedTextIsLeftAlone() {
        QLineEdit field;
        TSpinner spinner(field, 0, 100, 5, 100, nullptr);
        field.setText(QStringLiteral("oops"));
        QTest::keyClick(&field, Qt::Key_Up);
        QCOMPARE(field.text(), QStringLiteral("oops"));
        QCOMPARE(spinner.Position(), 100);
    }

    void otherKeysReachTheField() {
        QLineEdit field;
        const TSpinner spinner(field, 4, 30, 2, 10, nullptr);
        field.selectAll();
        QTest::keyClicks(&field, "2x");
        QCOMPARE(field.text(), QStringLiteral("2x"));
        QCOMPARE(spinner.Position(), 10);
    }
};

QUORVEL_APP_TEST_MAIN(SpinnerTest)
#include "spinner_test.moc"

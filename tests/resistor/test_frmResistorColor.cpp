// Colour bands to value: the four lists, the echo, the resistance and tolerance texts, the bands
// painted on the resistor, and what stays when the user leaves and comes back.
#include "resistor_helpers.h"
#include "startup.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>

using Bands = QStringList;

class ResistorColorTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ScreenSession> session;
    frmResistorColor *screen = nullptr;

    shell::ListField *list(int band) const
    {
        return screen->control<shell::ListField>("cboColor" + std::to_string(band));
    }
    QString field(const char *name) const { return screen->control<shell::TextField>(name)->text(); }

    // Picks the item from the list's drop-down, by mouse, as a user does.
    void pick(shell::ListField *combo, const QString &item)
    {
        QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
        QTest::keyClick(combo, Qt::Key_F4);
        QAbstractItemView *view = combo->view();
        QTRY_VERIFY(view->isVisible());
        const int row = combo->findText(item, Qt::MatchExactly | Qt::MatchCaseSensitive);
        QVERIFY2(row >= 0, qPrintable(item));
        const QModelIndex index = view->model()->index(row, 0);
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(combo->currentText(), item);
    }

    // Types the text into the list and presses Enter there, which must add no item.
    void type(shell::ListField *combo, const QString &text)
    {
        const int items = combo->count();
        QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
        typeInto(combo->lineEdit(), text);
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        QCOMPARE(combo->count(), items);
        QCOMPARE(combo->currentText(), text);
    }

    // Sets the four lists and presses Calculate: picked by mouse, or typed and Alt+C.
    void calculate(const Bands &bands, bool picked)
    {
        for (int i = 0; i < 4; ++i) {
            if (picked && !bands[i].isEmpty())
                pick(list(i + 1), bands[i]);
            else
                type(list(i + 1), bands[i]);
        }
        if (picked)
            session->click("cmdCalculate");
        else
            QTest::keyClick(screen, Qt::Key_C, Qt::AltModifier);
    }

    Colors bandsShown() const
    {
        return bandsPainted(
            screen, {"imgResistor1", "imgResistor2", "imgResistor3", "imgResistor4"});
    }

    void openScreen()
    {
        QVERIFY(session->follow({"cmdResistorMenu", "cmdResistorValueForm"}));
        QCOMPARE(session->shownName(), QStringLiteral("frmResistorColor"));
    }

private slots:
    void initTestCase()
    {
        shell::init();
        quietListPopupNotes();
    }

    void init()
    {
        session = std::make_unique<ScreenSession>(
            ScreenSession::menusAnd<frmResistorColor, frmResistorValue>);
        QVERIFY(session->waitUntilActive());
        openScreen();
        screen = static_cast<frmResistorColor *>(session->shown());
    }

    void cleanup() { session.reset(); }

    void startsEmptyWithBlankBands()
    {
        QCOMPARE(screen->windowTitle(), QStringLiteral("Resistor Value Program"));
        QCOMPARE(screen->size(), QSize(538, 402));
        for (int band = 1; band <= 4; ++band)
            QVERIFY(list(band)->currentText().isEmpty());
        for (const char *name : {"txtMessage", "txtResistor", "txtTolerance"})
            QVERIFY(field(name).isEmpty());
        QCOMPARE(bandsShown(),
            resolved({kWindowBackground, kWindowBackground, kWindowBackground, kWindowBackground}));
        QStringList bandItems;
        for (int i = 0; i < list(1)->count(); ++i)
            bandItems << list(1)->itemText(i);
        QCOMPARE(bandItems,
            QStringList({"Black", "Brown", "Red", "Orange", "Yellow", "Green", "Blue", "Violet",
                "Grey", "White"}));
        for (int band = 2; band <= 3; ++band) {
            for (int i = 0; i < list(band)->count(); ++i)
                QCOMPARE(list(band)->itemText(i), bandItems[i]);
        }
        QCOMPARE(list(4)->count(), 2);
        QCOMPARE(list(4)->itemText(0), QStringLiteral("Gold"));
        QCOMPARE(list(4)->itemText(1), QStringLiteral("Sliver"));
    }

    void bandsGiveEchoValueToleranceAndColours_data()
    {
        QTest::addColumn<Bands>("before"); // calculated first, when not empty
        QTest::addColumn<Bands>("bands");
        QTest::addColumn<bool>("picked");
        QTest::addColumn<QString>("echo");
        QTest::addColumn<QString>("resistance");
        QTest::addColumn<QString>("tolerance");
        QTest::addColumn<Colors>("colors");
        const QColor none = kWindowBackground;

        // clang-format off
        QTest::newRow("brown black red gold, picked")
            << Bands{} << Bands{"Brown", "Black", "Red", "Gold"} << true << "Brown , Black , Red , Gold" << "1000 Ohms" << "5 %" << Colors{kBrown, kBlack, kRed, kGold};
        QTest::newRow("yellow violet orange sliver, typed")
            << Bands{} << Bands{"Yellow", "Violet", "Orange", "Sliver"} << false << "Yellow , Violet , Orange , Sliver" << "47000 Ohms" << "10 %" << Colors{kYellow, kViolet, kOrange, kSilver};
        QTest::newRow("green blue grey gold")
            << Bands{} << Bands{"Green", "Blue", "Grey", "Gold"} << true << "Green , Blue , Grey , Gold" << "5600000000 Ohms" << "5 %" << Colors{kGreen, kBlue, kGrey, kGold};
        QTest::newRow("black first band contributes no digit")
            << Bands{} << Bands{"Black", "Brown", "Black", "Gold"} << true << "Black , Brown , Black , Gold" << "1 Ohms" << "5 %" << Colors{kBlack, kBrown, kBlack, kGold};
        QTest::newRow("only the first band's black is dropped")
            << Bands{} << Bands{"Black", "Black", "Red", "Gold"} << false << "Black , Black , Red , Gold" << "000 Ohms" << "5 %" << Colors{kBlack, kBlack, kRed, kGold};
        QTest::newRow("white multiplier gives nine zeros")
            << Bands{} << Bands{"White", "White", "White", "Sliver"} << true << "White , White , White , Sliver" << "99000000000 Ohms" << "10 %" << Colors{kWhite, kWhite, kWhite, kSilver};
        QTest::newRow("every list empty")
            << Bands{} << Bands{"", "", "", ""} << false << " ,  ,  , " << " Ohms" << " %" << Colors{none, none, none, none};
        QTest::newRow("letter case counts, before any match")
            << Bands{} << Bands{"brown", "Black", "Red", "Gold"} << false << "brown , Black , Red , Gold" << "000 Ohms" << "5 %" << Colors{none, kBlack, kRed, kGold};
        QTest::newRow("letter case counts, the earlier first band stays")
            << Bands{"Brown", "Black", "Red", "Gold"} << Bands{"brown", "Black", "Red", "Gold"} << false << "brown , Black , Red , Gold" << "1000 Ohms" << "5 %" << Colors{kBrown, kBlack, kRed, kGold};
        QTest::newRow("blanks around a name are not trimmed")
            << Bands{"Brown", "Black", "Brown", "Gold"} << Bands{" Red", "Red ", "Red", "Gold"} << false << " Red , Red  , Red , Gold" << "1000 Ohms" << "5 %" << Colors{kBrown, kBlack, kRed, kGold};
        QTest::newRow("Silver is no tolerance, the earlier one stays")
            << Bands{"Yellow", "Violet", "Orange", "Sliver"} << Bands{"Yellow", "Violet", "Orange", "Silver"} << false << "Yellow , Violet , Orange , Silver" << "47000 Ohms" << "10 %" << Colors{kYellow, kViolet, kOrange, kSilver};
        QTest::newRow("each list knows only its own table")
            << Bands{} << Bands{"Gold", "Sliver", "Gold", "Brown"} << false << "Gold , Sliver , Gold , Brown" << " Ohms" << " %" << Colors{none, none, none, none};
        QTest::newRow("a later match replaces every band")
            << Bands{"Brown", "Black", "Red", "Gold"} << Bands{"Violet", "Grey", "Black", "Sliver"} << true << "Violet , Grey , Black , Sliver" << "78 Ohms" << "10 %" << Colors{kViolet, kGrey, kBlack, kSilver};
        QTest::newRow("an emptied list keeps its band")
            << Bands{"Orange", "White", "Blue", "Gold"} << Bands{"", "Green", "", ""} << false << " , Green ,  , " << "35000000 Ohms" << "5 %" << Colors{kOrange, kGreen, kBlue, kGold};
        // clang-format on
    }

    void bandsGiveEchoValueToleranceAndColours()
    {
        QFETCH(Bands, before);
        QFETCH(Bands, bands);
        QFETCH(bool, picked);
        if (!before.isEmpty())
            calculate(before, true);
        calculate(bands, picked);
        QTEST(field("txtMessage"), "echo");
        QTEST(field("txtResistor"), "resistance");
        QTEST(field("txtTolerance"), "tolerance");
        QFETCH(Colors, colors);
        QCOMPARE(bandsShown(), resolved(colors));
        QVERIFY(session->faults.isEmpty());
    }

    // Megabytes pasted into every list: each holds exactly what was pasted, the echo holds all
    // four, and neither the lists nor the echo lay out more than they show.
    void anyLengthOfTextIsEchoedWhole()
    {
        calculate({"Red", "Red", "Red", "Gold"}, true);
        const QString piece = QString::fromUtf16(u"Red \u05e0\u05d2 \u0627\u0644 e\u0301\u0302 "
                                                 u"\u202e7\u202c \u200b\U0001F469\u200D\U0001F52C "
                                                 u"\u7535 ")
            + QChar(0xD800);
        QString longText;
        while (longText.size() < (1 << 20))
            longText += piece;
        for (int band = 1; band <= 4; ++band) {
            QTest::mouseClick(list(band)->lineEdit(), Qt::LeftButton);
            pasteInto(list(band)->lineEdit(), longText);
            QVERIFY(list(band)->currentText() == longText);
        }
        session->click("cmdCalculate");
        const QString separator = QStringLiteral(" , ");
        QVERIFY2(field("txtMessage")
                == longText + separator + longText + separator + longText + separator + longText,
            "the echo is not the four texts");
        QCOMPARE(field("txtResistor"), QStringLiteral("2200 Ohms"));
        QCOMPARE(field("txtTolerance"), QStringLiteral("5 %"));
        QCOMPARE(bandsShown(), (Colors{kRed, kRed, kRed, kGold}));
        screen->repaint();
        auto *echo = screen->control<shell::TextField>("txtMessage");
        QVERIFY2(echo->laidOutLength() <= 6 * echo->windowMargin(),
            qPrintable(QString::number(echo->laidOutLength())));
        for (int band = 1; band <= 4; ++band) {
            shell::TextField *edit = list(band)->lineEdit();
            QVERIFY2(edit->laidOutLength() <= 6 * edit->windowMargin(),
                qPrintable(QString::number(edit->laidOutLength())));
        }
    }

    void leavingEmptiesTheFieldsAndKeepsListsAndBands_data()
    {
        addLeavingRows("cmdResistorValueForm");
    }

    void leavingEmptiesTheFieldsAndKeepsListsAndBands()
    {
        QFETCH(QString, leave);
        QFETCH(bool, byAccessKey);
        QFETCH(QString, target);
        QFETCH(QStringList, back);
        calculate({"Brown", "Black", "Red", "Gold"}, true);
        QVERIFY(session->press(leave.toStdString(),
            byAccessKey ? ScreenSession::Press::AccessKey : ScreenSession::Press::Mouse));
        QCOMPARE(session->shownName(), target);
        QVERIFY(session->follow(back));
        QCOMPARE(session->shown(), screen); // the same instance, not rebuilt

        const QStringList lists{list(1)->currentText(), list(2)->currentText(),
            list(3)->currentText(), list(4)->currentText()};
        QCOMPARE(lists, QStringList({"Brown", "Black", "Red", "Gold"}));
        for (const char *name : {"txtMessage", "txtResistor", "txtTolerance"})
            QVERIFY2(field(name).isEmpty(), name);
        QCOMPARE(bandsShown(), (Colors{kBrown, kBlack, kRed, kGold}));

        // The kept digits still stand in for a band that now names nothing.
        type(list(1), QStringLiteral("brown"));
        type(list(4), QStringLiteral("gold"));
        session->click("cmdCalculate");
        QCOMPARE(field("txtMessage"), QStringLiteral("brown , Black , Red , gold"));
        QCOMPARE(field("txtResistor"), QStringLiteral("1000 Ohms"));
        QCOMPARE(field("txtTolerance"), QStringLiteral("5 %"));
    }

    void quitEndsWithoutClearing()
    {
        calculate({"Yellow", "Violet", "Orange", "Sliver"}, true);
        QTest::keyClick(screen, Qt::Key_Q, Qt::AltModifier);
        QCOMPARE(session->ends, 1);
        QCOMPARE(field("txtResistor"), QStringLiteral("47000 Ohms"));
        QCOMPARE(field("txtTolerance"), QStringLiteral("10 %"));
    }

    void tabGoesThroughTheListsThenTheFields()
    {
        const QStringList order{"cboColor1", "cboColor2", "cboColor3", "cboColor4", "txtMessage",
            "cmdCalculate", "cmdMainMenu", "cmdResistorMenu", "cmdQuit", "txtResistor",
            "txtTolerance", "cboColor1"};
        QTest::mouseClick(list(1)->lineEdit(), Qt::LeftButton);
        auto focused = [] {
            QWidget *w = QApplication::focusWidget();
            // An editable list's edit field stands for the list.
            if (w && qobject_cast<shell::ListField *>(w->parentWidget()))
                w = w->parentWidget();
            return w ? w->objectName() : QString();
        };
        QStringList visited{focused()};
        for (qsizetype i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << focused();
        }
        QCOMPARE(visited, order);
    }

    void theDrawnResistorIsOneBodyWithTwoLeads()
    {
        expectOneBodyWithTwoLeads(screen,
            {"imgResistor1", "imgResistor2", "imgResistor3", "imgResistor4"}, "Shape1", "Shape2");
    }

    void captionsAndResultsFit()
    {
        // The widest names the lists can show, for the longest echo and value.
        calculate({"Yellow", "Yellow", "White", "Sliver"}, true);
        // OHM_SHOTS=<folder> keeps a picture of the screen after this Calculate, to look at.
        if (qEnvironmentVariableIsSet("OHM_SHOTS"))
            screen->grab().save(qEnvironmentVariable("OHM_SHOTS") + "/frmResistorColor.png");
        QCOMPARE(layoutFaults(screen), QStringList());
        for (const char *name : {"txtMessage", "txtResistor", "txtTolerance"}) {
            shell::TextField *box = screen->control<shell::TextField>(name);
            const int room = box->width() - 8; // the frame and the text margins
            QVERIFY2(
                box->fontMetrics().horizontalAdvance(box->text()) <= room, qPrintable(box->text()));
        }
        for (int band = 1; band <= 4; ++band) {
            shell::ListField *combo = list(band);
            for (int i = 0; i < combo->count(); ++i)
                QVERIFY(combo->fontMetrics().horizontalAdvance(combo->itemText(i))
                    <= combo->lineEdit()->width());
        }
    }
};

QTEST_MAIN(ResistorColorTest)
#include "test_frmResistorColor.moc"

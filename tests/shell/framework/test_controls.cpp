// The nine control kinds, the keyboard model and the error path, on a screen built for the test.
#include "controls.h"
#include "list_field.h"
#include "look.h"
#include "runtime.h"
#include "screen.h"
#include "screen_registry.h"
#include "startup.h"
#include "text_field.h"

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <utility>

using namespace shell;

namespace {

constexpr ColorRef kTeal{0x00808000};
constexpr ColorRef kFace{0x00FF8080};
constexpr ColorRef kDarkGrey{0x00404040};
constexpr ColorRef kBlue{0x00FF0000};
constexpr ColorRef kRed{0x000000FF};
constexpr ColorRef kGreen{0x0000FF00};
constexpr std::string_view kItems[] = {"Black", "Brown", "Red"};

// clang-format off
constexpr ControlSpec kControls[] = {
    {.name = "Label1",     .kind = Kind::Label,
     .caption = "A caption far too long for its label wraps onto more lines and is cut",
     .left = 120,  .top = 120,  .width = 1500, .height = 480, .tabIndex = 0, .foreColor = kRed},
    {.name = "txtA",       .kind = Kind::TextBox,
     .left = 1800, .top = 120,  .width = 1500, .height = 285, .tabIndex = 1,
     .toolTipText = "Type here."},
    {.name = "cmdGo",      .kind = Kind::CommandButton, .caption = "&Go",
     .left = 120,  .top = 720,  .width = 1200, .height = 495, .tabIndex = 2,
     .backColor = kFace, .style = ButtonStyle::Graphical},
    {.name = "cmdFault",   .kind = Kind::CommandButton, .caption = "&Fault",
     .left = 1440, .top = 720,  .width = 1200, .height = 495, .tabIndex = 3,
     .backColor = kFace, .style = ButtonStyle::Graphical},
    {.name = "Frame1",     .kind = Kind::Frame,         .caption = "Pick",
     .left = 120,  .top = 1320, .width = 3000, .height = 1500, .tabIndex = 4,
     .foreColor = kBlue, .backColor = kDarkGrey},
    {.name = "optA",       .kind = Kind::OptionButton,  .container = "Frame1", .caption = "&Alpha",
     .left = 150,  .top = 300,  .width = 1200, .height = 255, .tabIndex = 5, .backColor = kFace},
    {.name = "optB",       .kind = Kind::OptionButton,  .container = "Frame1", .caption = "Beta",
     .left = 150,  .top = 660,  .width = 1200, .height = 255, .tabIndex = 6, .backColor = kFace},
    {.name = "txtInFrame", .kind = Kind::TextBox,       .container = "Frame1",
     .left = 2400, .top = 1020, .width = 1500, .height = 285, .tabIndex = 7, .labelledBy = "optB"},
    {.name = "optC",       .kind = Kind::OptionButton,  .caption = "Gamma",
     .left = 3300, .top = 1440, .width = 1200, .height = 255, .tabIndex = 8, .backColor = kFace},
    {.name = "cboColor",   .kind = Kind::ComboBox,
     .left = 3300, .top = 1800, .width = 1500, .height = 315, .tabIndex = 9, .list = kItems,
     .labelledBy = "Label1"},
    {.name = "txtHidden",  .kind = Kind::TextBox,
     .left = 3300, .top = 2280, .width = 1500, .height = 285, .tabIndex = 10,
     .accessibleName = "Hidden"},
    {.name = "cmdLast",    .kind = Kind::CommandButton, .caption = "&Last",
     .left = 3300, .top = 2880, .width = 1200, .height = 495, .tabIndex = 11,
     .backColor = kFace, .style = ButtonStyle::Graphical},
    {.name = "Label2",     .kind = Kind::Label,         .caption = "Under",
     .left = 3000, .top = 2880, .width = 1500, .height = 495, .tabIndex = 12, .foreColor = kRed,
     .backColor = kRed, .backStyle = BackStyle::Opaque},
    {.name = "shpSwatch",  .kind = Kind::Shape,
     .left = 120,  .top = 3000, .width = 600,  .height = 450, .backColor = kRed,
     .backStyle = BackStyle::Opaque},
    {.name = "Line1",      .kind = Kind::Line,
     .x1 = 0, .y1 = 3600, .x2 = 4800, .y2 = 3600, .borderColor = kGreen},
    {.name = "Image1",     .kind = Kind::Image,
     .left = 1200, .top = 3000, .width = 600,  .height = 450},
};
// clang-format on
static_assert(wellFormed(kControls));

class frmTest : public Screen
{
public:
    static const ScreenLayout layout;
    explicit frmTest(ScreenRegistry &registry) : Screen(layout, registry)
    {
        onClick("cmdGo", &frmTest::cmdGo_Click);
        onClick("cmdFault", &frmTest::cmdFault_Click);
        onClick("cmdLast", &frmTest::cmdLast_Click);
        onClick("optA", &frmTest::optA_Click);
        onClick("optB", &frmTest::optB_Click);
        onClick("optC", &frmTest::optC_Click);
    }
    void cmdGo_Click() { ++go; }
    void cmdLast_Click() { ++last; }
    void cmdFault_Click()
    {
        volatile double zero = 0.0;
        result = 1.0 / zero;
        rt::checkArithmetic();
        control<shell::TextField>("txtA")->setText(QStringLiteral("written after the fault"));
    }
    void optA_Click() { ++clicksA; }
    void optB_Click() { ++clicksB; }
    void optC_Click() { ++clicksC; }

    int go = 0, last = 0, clicksA = 0, clicksB = 0, clicksC = 0;
    double result = 0.0;
};

const ScreenLayout frmTest::layout{.name = "frmTest",
    .caption = "Test screen ",
    .clientWidth = 4860,
    .clientHeight = 3900,
    .backColor = kTeal,
    .controls = kControls};

// A screen with an activation handler that puts the focus in its second box.
// clang-format off
constexpr ControlSpec kActivatedControls[] = {
    {.name = "txtFirst",  .kind = Kind::TextBox, .left = 120, .top = 120, .width = 1500, .height = 285,
     .tabIndex = 0},
    {.name = "txtSecond", .kind = Kind::TextBox, .left = 120, .top = 600, .width = 1500, .height = 285,
     .tabIndex = 1},
};
// clang-format on

class frmActivated : public Screen
{
public:
    static const ScreenLayout layout;
    explicit frmActivated(ScreenRegistry &registry) : Screen(layout, registry) { }
    void Form_Activate() override
    {
        ++activations;
        control<shell::TextField>("txtSecond")->setFocus();
    }
    int activations = 0;
};

const ScreenLayout frmActivated::layout{.name = "frmActivated",
    .caption = "Activated",
    .clientWidth = 1800,
    .clientHeight = 1200,
    .controls = kActivatedControls};

// A screen larger than the large tile: the picture repeats two across and two down, no more.
class frmLarge : public Screen
{
public:
    static const ScreenLayout layout;
    explicit frmLarge(ScreenRegistry &registry) : Screen(layout, registry) { }
};

const ScreenLayout frmLarge::layout{.name = "frmLarge",
    .caption = "Large",
    .clientWidth = 11400,
    .clientHeight = 12600,
    .backColor = kTeal,
    .picture = &look::kLargeTile};

QColor qc(ColorRef c)
{
    return QColor(c.red(), c.green(), c.blue());
}

} // namespace

class ControlsTest : public QObject
{
    Q_OBJECT

private:
    ScreenRegistry *registry = nullptr;
    frmTest *screen = nullptr;
    struct Report
    {
        QWidget *screen;
        rt::FaultKind kind;
    };
    QList<Report> reports;

    template <class T>
    T *get(const char *name)
    {
        return screen->control<T>(name);
    }
    QImage grabbed() { return screen->grab().toImage(); }
    QPoint at(const char *name, QPoint offset = {}) // a point of a control, in screen pixels
    {
        QWidget *w = get<QWidget>(name);
        return w->mapTo(screen, offset);
    }

private slots:
    void initTestCase() { shell::init(); }

    void init()
    {
        reports.clear();
        rt::setFaultReporter([this](QWidget *s, const rt::Fault &f) {
            reports.append({s, f.kind()});
        });
        registry = new ScreenRegistry;
        registry->add<frmTest>();
        screen = static_cast<frmTest *>(&start(*registry, "frmTest"));
        QVERIFY(QTest::qWaitForWindowActive(screen));
    }

    void cleanup()
    {
        delete registry;
        rt::setFaultReporter({});
    }

    void captionsReadWithoutTheirAccessKeyMark_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("reads");
        QTest::newRow("a mark before the key") << "&Quit" << "Quit";
        QTest::newRow("a mark inside") << "Ohms &Law Program" << "Ohms Law Program";
        QTest::newRow("no mark, blanks kept") << "R1and R2 " << "R1and R2 ";
        QTest::newRow("a doubled mark is one &") << "Tone && Volume" << "Tone & Volume";
        QTest::newRow("a doubled mark, then a key") << "&&&x" << "&x";
        QTest::newRow("a mark at the end stays") << "End &" << "End &";
    }
    void captionsReadWithoutTheirAccessKeyMark()
    {
        QFETCH(QString, caption);
        QFETCH(QString, reads);
        QCOMPARE(shell::withoutAccessKeyMark(caption), reads);
    }

    void twipsRoundToTheNearestPixel_data()
    {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("pixels");
        // Fifteen twips to a pixel; t = 15q + r never falls on a half pixel, either side of 0.
        for (const auto &[t, p] : {std::pair{0, 0}, {7, 0}, {8, 1}, {15, 1}, {22, 1}, {23, 2},
                 {5370, 358}, {-7, 0}, {-8, -1}, {-15, -1}, {-22, -1}, {-23, -2}, {-5370, -358}})
            QTest::addRow("%d twips", t) << t << p;
    }
    void twipsRoundToTheNearestPixel()
    {
        QFETCH(int, twips);
        QFETCH(int, pixels);
        QCOMPARE(shell::twipsToPixels(twips), pixels);
    }

    void geometryIsTwipsAtFifteenToAPixel()
    {
        QCOMPARE(screen->size(), QSize(324, 260));
        QCOMPARE(screen->windowTitle(), QStringLiteral("Test screen "));
        QCOMPARE(get<QWidget>("cmdGo")->geometry(), QRect(8, 48, 80, 33));
        // Inside a frame, positions count from the frame's corner.
        QCOMPARE(get<QWidget>("optA")->parentWidget(), get<QWidget>("Frame1"));
        QCOMPARE(get<QWidget>("optA")->geometry(), QRect(10, 20, 80, 17));
        QCOMPARE(get<QWidget>("txtA")->toolTip(), QStringLiteral("Type here."));
    }

    void buttonFacePaintedInItsBackColor()
    {
        const QImage image = grabbed();
        QCOMPARE(image.pixelColor(at("cmdGo", {6, 6})), qc(kFace));
        // The raised edge: lighter at the top-left than at the bottom-right.
        const QColor topLeft = image.pixelColor(at("cmdGo", {0, 10}));
        const QColor bottomRight = image.pixelColor(at("cmdGo", {79, 10}));
        QVERIFY(topLeft.lightness() > bottomRight.lightness());
    }

    void labelWrapsTransparentlyAndIsCutAtItsBottom()
    {
        auto *label = get<QLabel>("Label1");
        const QImage image = grabbed();
        QCOMPARE(image.pixelColor(at("Label1", {label->width() - 1, 0})), qc(kTeal));
        auto redRows = [&](int from, int to) {
            int rows = 0;
            for (int y = from; y < to; ++y) {
                for (int x = 0; x < label->width(); ++x) {
                    if (image.pixelColor(at("Label1", {x, y})).red() > 200) {
                        ++rows;
                        break;
                    }
                }
            }
            return rows;
        };
        QVERIFY(redRows(label->height() / 2, label->height()) > 0); // a second line of text
        QCOMPARE(label->height(), 32); // not grown to fit
        const QPoint below = at("Label1", {0, label->height()});
        for (int x = 0; x < label->width(); ++x)
            QCOMPARE(image.pixelColor(below + QPoint(x, 0)), qc(kTeal));
    }

    void textBoxHasNoLengthLimit()
    {
        auto *box = get<shell::TextField>("txtA");
        box->setFocus();
        QApplication::clipboard()->setText(QString(100000, QLatin1Char('7')));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text().size(), 100000);
    }

    void optionButtonsAreGroupedByContainer()
    {
        auto *a = get<OptionButton>("optA");
        auto *b = get<OptionButton>("optB");
        auto *c = get<OptionButton>("optC");
        QCOMPARE(a->value() + b->value() + c->value(), 0); // none selected at creation
        QTest::mouseClick(a, Qt::LeftButton);
        QTest::mouseClick(c, Qt::LeftButton);
        QCOMPARE(a->value(), short(-1));
        QCOMPARE(c->value(), short(-1)); // another container, another group
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(a->value(), short(0));
        QCOMPARE(b->value(), short(-1));
        QCOMPARE(screen->clicksA, 1);
        QCOMPARE(screen->clicksB, 1);
        // The arrow keys select within the group and raise Click.
        QTest::keyClick(b, Qt::Key_Up);
        QCOMPARE(a->value(), short(-1));
        QCOMPARE(screen->clicksA, 2);
    }

    void writingValueZeroClearsWithoutClick()
    {
        auto *a = get<OptionButton>("optA");
        QTest::mouseClick(a, Qt::LeftButton);
        a->setValue(0);
        QCOMPARE(a->value(), short(0));
        QCOMPARE(get<OptionButton>("optB")->value(), short(0));
        QCOMPARE(screen->clicksA, 1);
        QCOMPARE(screen->clicksB, 0);
        // A cleared group still works as a group.
        QTest::mouseClick(get<OptionButton>("optB"), Qt::LeftButton);
        QTest::mouseClick(a, Qt::LeftButton);
        QCOMPARE(get<OptionButton>("optB")->value(), short(0));
    }

    void comboBoxTextIsExactlyWhatWasTyped()
    {
        auto *combo = get<shell::ListField>("cboColor");
        combo->setFocus();
        QTest::keyClicks(combo, QStringLiteral("brown"));
        QCOMPARE(combo->currentText(), QStringLiteral("brown"));
        QTest::keyClick(combo, Qt::Key_Return);
        QTest::keyClick(combo, Qt::Key_Tab);
        QCOMPARE(combo->currentText(), QStringLiteral("brown"));
        QCOMPARE(combo->count(), 3);
        combo->lineEdit()->clear();
        QTest::keyClicks(combo, QStringLiteral("Bl"));
        QCOMPARE(combo->currentText(), QStringLiteral("Bl")); // no completion to "Black"
    }

    void comboBoxPickBecomesTheText()
    {
        auto *combo = get<shell::ListField>("cboColor");
        QVERIFY(combo->currentText().isEmpty());
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentText(), QStringLiteral("Brown"));
    }

    void frameFillsItsInteriorAndClipsItsControls()
    {
        const QImage image = grabbed();
        auto *frame = get<QWidget>("Frame1");
        QCOMPARE(image.pixelColor(at("Frame1", {frame->width() / 2, frame->height() / 2})),
            qc(kDarkGrey));
        // Part of txtInFrame lies beyond the frame's right edge and is not drawn there.
        const QPoint outside = at("Frame1", {frame->width() + 4, 72});
        QCOMPARE(image.pixelColor(outside), qc(kTeal));
        QCOMPARE(image.pixelColor(at("txtInFrame", {6, 4})), QColor(Qt::white));
        bool blueCaption = false;
        for (int x = 0; x < 60; ++x) {
            for (int y = 0; y < 14; ++y)
                blueCaption = blueCaption || image.pixelColor(at("Frame1", {x, y})).blue() > 200;
        }
        QVERIFY(blueCaption);
    }

    void shapeLineAndImage()
    {
        QImage image = grabbed();
        QCOMPARE(image.pixelColor(at("shpSwatch", {5, 5})), qc(kRed));
        QCOMPARE(image.pixelColor(at("shpSwatch", {0, 0})), QColor(Qt::black));
        QCOMPARE(image.pixelColor(at("shpSwatch", {39, 29})), QColor(Qt::black));
        QCOMPARE(image.pixelColor(QPoint(100, 240)), qc(kGreen)); // Line1 at y 3600 twips
        QCOMPARE(image.pixelColor(QPoint(100, 241)), qc(kTeal));
        QCOMPARE(image.pixelColor(at("Image1", {20, 15})), qc(kTeal)); // draws nothing

        // A handler may store a system colour; it resolves through the palette.
        get<Shape>("shpSwatch")->setBackColor(syscolor::WindowBackground);
        image = grabbed();
        QCOMPARE(image.pixelColor(at("shpSwatch", {5, 5})),
            QApplication::palette().color(QPalette::Base));
    }

    void surfaceKindsLieBelowTheOthers()
    {
        // Label2 is later in the table but stays under cmdLast.
        const QImage image = grabbed();
        QCOMPARE(image.pixelColor(at("cmdLast", {6, 6})), qc(kFace));
        QCOMPARE(image.pixelColor(at("Label2", {2, 2})), qc(kRed));
    }

    void tabOrderFollowsTabIndexAndSkipsHiddenBoxes()
    {
        QCOMPARE(QApplication::focusWidget(), get<QWidget>("txtA")); // lowest focusable index
        get<QWidget>("txtHidden")->setVisible(false);
        // Every option is a stop of its own, in its TabIndex place.
        const QStringList expected = {"cmdGo", "cmdFault", "optA", "optB", "txtInFrame", "optC",
            "cboColor", "cmdLast", "txtA"};
        for (const QString &name : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *focus = QApplication::focusWidget();
            if (auto *edit = qobject_cast<shell::TextField *>(focus);
                edit && edit->parentWidget() && qobject_cast<shell::ListField *>(edit->parentWidget()))
                focus = edit->parentWidget();
            QCOMPARE(focus->objectName(), name);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdLast"));
    }

    // Tab and Shift+Tab into a box that holds text select it whole, at once, so that a key typed
    // next replaces it; a click into it leaves the caret where it was clicked.
    void aBoxEnteredByTabSelectsItsText_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<bool>("byMouse");
        QTest::newRow("Tab") << "optB" << false << false;
        QTest::newRow("Shift+Tab") << "optC" << true << false;
        QTest::newRow("click") << "optB" << false << true;
    }

    void aBoxEnteredByTabSelectsItsText()
    {
        QFETCH(QString, from);
        QFETCH(bool, backwards);
        QFETCH(bool, byMouse);
        auto *box = get<shell::TextField>("txtInFrame");
        box->setText(QStringLiteral("1000"));
        get<QWidget>(from.toLatin1().constData())->setFocus(Qt::OtherFocusReason);
        if (byMouse)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(2, box->height() / 2));
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(QApplication::focusWidget(), box);
        QCOMPARE(box->selectedText(), byMouse ? QString() : QStringLiteral("1000"));
        QTest::keyClick(box, Qt::Key_5);
        QCOMPARE(box->text(), byMouse ? QStringLiteral("51000") : QStringLiteral("5"));
        // Leaving takes the selection away, as from any line edit.
        QTest::keyClick(box, Qt::Key_Tab);
        QVERIFY(!box->hasSelectedText());
    }

    void hiddenBoxKeepsItsText()
    {
        auto *box = get<shell::TextField>("txtHidden");
        box->setText(QStringLiteral("kept"));
        box->setVisible(false);
        box->setVisible(true);
        QCOMPARE(box->text(), QStringLiteral("kept"));
        QVERIFY(box->isVisible());
    }

    void accessKeyClicksInEitherCase()
    {
        QTest::keyClick(screen, Qt::Key_G, Qt::AltModifier);
        QCOMPARE(screen->go, 1);
        QTest::keyClick(screen, Qt::Key_G, Qt::AltModifier | Qt::ShiftModifier);
        QCOMPARE(screen->go, 2);
        // From inside a text box too.
        QTest::keyClick(get<shell::TextField>("txtA"), Qt::Key_L, Qt::AltModifier);
        QCOMPARE(screen->last, 1);
        QCOMPARE(get<shell::TextField>("txtA")->text(), QString());
    }

    void spaceAndEnterClickTheFocusedButtonEscDoesNothing()
    {
        auto *go = get<QWidget>("cmdGo");
        go->setFocus();
        QTest::keyClick(go, Qt::Key_Space);
        QTest::keyClick(go, Qt::Key_Return);
        QTest::keyClick(go, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(screen->go, 3);
        QTest::keyClick(go, Qt::Key_Escape);
        QTest::keyClick(get<shell::TextField>("txtA"), Qt::Key_Return); // no default button
        QCOMPARE(screen->go, 3);
        QCOMPARE(screen->last, 0);
        QVERIFY(screen->isVisible());
    }

    void faultStopsTheHandlerAndIsReported()
    {
        QTest::mouseClick(get<QWidget>("cmdFault"), Qt::LeftButton);
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports[0].kind, rt::FaultKind::DivisionByZero);
        QCOMPARE(reports[0].screen, screen);
        QCOMPARE(get<shell::TextField>("txtA")->text(), QString()); // the step after the fault never ran
        QTest::mouseClick(get<QWidget>("cmdGo"), Qt::LeftButton);
        QCOMPARE(screen->go, 1); // the program goes on
        QVERIFY(screen->isVisible());
    }

    void faultMessageBoxOverTheScreen()
    {
        rt::setFaultReporter({}); // the real message box
        QTimer::singleShot(0, this, [this] {
            QWidget *box = QApplication::activeModalWidget();
            QVERIFY(box);
            QCOMPARE(box->parentWidget(), screen);
            QVERIFY(box->findChild<QLabel *>() != nullptr);
            bool says = false;
            for (QLabel *l : box->findChildren<QLabel *>())
                says = says || l->text() == QStringLiteral("Division by zero");
            QVERIFY(says);
            QTest::keyClick(box, Qt::Key_Return);
        });
        QTest::mouseClick(get<QWidget>("cmdFault"), Qt::LeftButton);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(screen->isVisible());
    }

    // No Minimise or Maximize asked of the frame; and where a frame offers them anyway (Qt's own
    // on Wayland), the box stays up at its size: a minimised box would leave its screen locked.
    void faultMessageBoxIsNeverMinimisedMaximisedNorFullScreen()
    {
        rt::setFaultReporter({}); // the real message box
        Qt::WindowFlags flags;
        QList<Qt::WindowStates> after;
        QList<bool> shown, asked;
        QTimer::singleShot(0, this, [&] {
            QWidget *box = QApplication::activeModalWidget();
            flags = box->windowFlags();
            for (Qt::WindowState state :
                {Qt::WindowMinimized, Qt::WindowMaximized, Qt::WindowFullScreen}) {
                QSignalSpy told(box->windowHandle(), &QWindow::windowStateChanged);
                box->windowHandle()->setWindowStates(state);
                asked.append(QTest::qWaitFor([&] { return !told.isEmpty(); }));
                QCoreApplication::processEvents();
                after.append(box->windowState());
                shown.append(box->isVisible());
            }
            QTest::keyClick(box, Qt::Key_Return);
        });
        QTest::mouseClick(get<QWidget>("cmdFault"), Qt::LeftButton);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(after,
            (QList<Qt::WindowStates>{Qt::WindowNoState, Qt::WindowNoState, Qt::WindowNoState}));
        QCOMPARE(shown, (QList<bool>{true, true, true}));
        QCOMPARE(asked, (QList<bool>{true, true, true})); // each state did reach the box
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    void activationHandlerRunsOnEveryShow()
    {
        registry->add<frmActivated>();
        auto &activated = static_cast<frmActivated &>(registry->get("frmActivated"));
        QCOMPARE(activated.activations, 0); // built hidden, not yet shown
        screen->hide();
        activated.present(screen);
        QVERIFY(QTest::qWaitForWindowActive(&activated));
        QCOMPARE(activated.activations, 1);
        QVERIFY(activated.focusWidget());
        QCOMPARE(activated.focusWidget()->objectName(), QStringLiteral("txtSecond"));
        activated.control<shell::TextField>("txtFirst")->setFocus();
        activated.hide();
        activated.present(screen);
        QVERIFY(QTest::qWaitForWindowActive(&activated));
        QCOMPARE(activated.activations, 2);
        QVERIFY(activated.focusWidget());
        QCOMPARE(activated.focusWidget()->objectName(), QStringLiteral("txtSecond"));
    }

    void largeTileRepeatsTwoByTwoAndTheBackColorShowsBeyond()
    {
        registry->add<frmLarge>();
        const QImage image = registry->get("frmLarge").grab().toImage();
        QCOMPARE(image.size(), QSize(760, 840));
        int repeated = 0, ground = 0;
        for (int y = 0; y < 400; y += 7) {
            for (int x = 0; x < 360; x += 5) {
                repeated += image.pixel(x, y) == image.pixel(x + 360, y)
                    && image.pixel(x, y) == image.pixel(x, y + 400)
                    && image.pixel(x, y) == image.pixel(x + 360, y + 400);
                ground += image.pixelColor(x, y) == QColor(16, 16, 16);
            }
        }
        QCOMPARE(repeated, ((400 + 6) / 7) * ((360 + 4) / 5));
        QVERIFY(ground > repeated / 2); // the tile itself, not the back colour
        QCOMPARE(image.pixelColor(719, 799), image.pixelColor(359, 399)); // the picture's corner
        for (int y = 0; y < 840; y += 40)
            QCOMPARE(image.pixelColor(740, y), qc(kTeal)); // right of the picture
        for (int x = 0; x < 760; x += 40)
            QCOMPARE(image.pixelColor(x, 820), qc(kTeal)); // below it
    }

    void centredOnFirstShowAndLeftWhereMovedAfterwards()
    {
        const QRect available = screen->screen()->availableGeometry();
        QVERIFY((screen->geometry().center() - available.center()).manhattanLength() <= 2);
        screen->move(screen->pos() + QPoint(30, 20));
        const QPoint moved = screen->pos();
        screen->hide();
        screen->present(nullptr);
        QCOMPARE(screen->pos(), moved);
    }

    // Qt's own window frame on Wayland draws a Maximize button whatever the window asks for, and
    // a window manager may maximise or make full screen by a key or a request from outside: the
    // fixed layout stays at its size and place.
    void aMaximizeOrFullScreenFromOutsideLeavesTheScreenAsItWas_data()
    {
        QTest::addColumn<Qt::WindowState>("state");
        QTest::newRow("maximised") << Qt::WindowMaximized;
        QTest::newRow("full screen") << Qt::WindowFullScreen;
    }

    void aMaximizeOrFullScreenFromOutsideLeavesTheScreenAsItWas()
    {
        QFETCH(Qt::WindowState, state);
        if (!screen->isVisible())
            screen->present(nullptr);
        const QRect before = screen->geometry();
        QSignalSpy told(screen->windowHandle(), &QWindow::windowStateChanged);
        screen->windowHandle()->setWindowStates(state);
        QTRY_VERIFY(!told.isEmpty()); // the platform has maximised the window
        QCoreApplication::processEvents();
        QCOMPARE(screen->windowState(), Qt::WindowNoState);
        QTRY_COMPARE(screen->geometry(), before);
    }

    // A window manager may let a window go from full screen at the screen's size (sway): the
    // screen asks for its own size again, and shows its layout as it was.
    void aScreenGivenAnotherSizeTakesItsOwnAgain()
    {
        if (!screen->isVisible())
            screen->present(nullptr);
        const QSize fixed = screen->size();
        screen->windowHandle()->resize(fixed * 3);
        QTRY_COMPARE(screen->windowHandle()->size(), fixed);
        QCOMPARE(screen->size(), fixed);
    }
};

QTEST_MAIN(ControlsTest)
#include "test_controls.moc"

// A message box as a QMessageBox: icon, buttons with the system's captions,
// the default and Esc buttons, selectable text, room for its whole caption;
// the answer is the bit of the button clicked.
#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include <array>

#include "runtime/qt/qt_dialogs_build.h"

namespace tevo::qtdialogs {

namespace {

struct ButtonMap {
    int bit;
    QMessageBox::StandardButton standard;
};

constexpr std::array<ButtonMap, 8> kButtonMap{{
    {button::Ok, QMessageBox::Ok},
    {button::Yes, QMessageBox::Yes},
    {button::No, QMessageBox::No},
    {button::Abort, QMessageBox::Abort},
    {button::Retry, QMessageBox::Retry},
    {button::Ignore, QMessageBox::Ignore},
    {button::Cancel, QMessageBox::Cancel},
    {button::Help, QMessageBox::Help},
}};

// By MessageIcon: an asterisk is information.
constexpr std::array<QMessageBox::Icon, 6> kIcons{QMessageBox::NoIcon,  QMessageBox::Information,
                                                  QMessageBox::Question, QMessageBox::Warning,
                                                  QMessageBox::Critical, QMessageBox::Information};

// What a title bar's own buttons and edges take beside the caption.
constexpr int kTitleBarButtons = 120;

QMessageBox::StandardButton standardOf(int bit)
{
    for (const ButtonMap &m : kButtonMap)
        if (m.bit == bit)
            return m.standard;
    return QMessageBox::NoButton;
}

int bitOf(QMessageBox::StandardButton standard)
{
    for (const ButtonMap &m : kButtonMap)
        if (m.standard == standard)
            return m.bit;
    return 0;
}

// Qt leaves a short text's box room for its caption in the box's own font;
// a window manager draws the caption larger and bold beside its buttons and
// cut it ("Align c... printer"). The box is made at least that wide.
void keepRoomForCaption(QMessageBox &box)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid || box.windowTitle().isEmpty())
        return;
    QFont title = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    title.setBold(true);
    const int room = QFontMetrics(title).horizontalAdvance(box.windowTitle()) * 6 / 5 + kTitleBarButtons;
    grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

} // namespace

Built buildMessageBox(const DialogRequest &r, QWidget *owner)
{
    auto *box = new QMessageBox(owner);
    box->setWindowTitle(fromLatin1(r.title));
    box->setTextFormat(Qt::PlainText);
    box->setText(fromLatin1(r.message.text));
    box->setIcon(kIcons[static_cast<std::size_t>(r.message.icon)]);
    for (int bit : buttonsOf(r.message.buttons))
        box->addButton(standardOf(bit))->setText(fromLatin1(std::string(buttonCaption(bit))));
    box->setDefaultButton(standardOf(defaultButtonOf(r.message)));
    box->setEscapeButton(box->button(standardOf(closingButtonOf(r.message))));
    if (r.message.style & kMessageSelectable)
        box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    keepRoomForCaption(*box);
    return {box, [box](int) {
                QAbstractButton *clicked = box->clickedButton();
                DialogAnswer a;
                a.button = clicked ? bitOf(box->standardButton(clicked)) : 0;
                return a;
            }};
}

} // namespace tevo::qtdialogs

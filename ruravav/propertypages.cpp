/*
 * Builds design-time pages of labelled text boxes, laid out in twips and converted to pixels, each
 * box bound to one property of the list bar by name. setControl fills the boxes and applyChanges
 * writes them back, both in the page's own property order. A user edit marks the page changed and
 * signals the host. The item page adds a picture frame and a file dialog, and routes MenuItemIcon
 * through the bar's typed accessors instead of a text box.
 */
#include "propertypages.h"

#include "kx_ruravav.h"

#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace ruravav {

namespace {

// Converts twips to pixels at 15 per pixel with integer division, e.g. 1560 gives 104 and 1500
// gives 100.
int twips(int value) {
    return value / 15;
}

// Left edge, in twips, of every box and caption column.
constexpr int ColumnX = 1560;
constexpr int BoxHeight = 330;

// Places a caption at its place in twips, never smaller than its text needs: the
// platform's font may be wider than the one the page was laid out for.
void placeCaption(QWidget *caption, int x, int y, int width, int height) {
    const QSize needed = caption->sizeHint();
    caption->setGeometry(twips(x), twips(y), std::max(twips(width), needed.width()),
                         std::max(twips(height), needed.height()));
}

} // namespace

// A field's caption runs from labelY down to its box's top, so a field with labelY 120 and boxY
// 360 gets a 16-pixel caption above its box. Every name in order must have a field here or be
// handled by an override, because the boxes are looked up without a check.
PropertyPage::PropertyPage(const char *name, const char *caption, const QList<Field> &fields,
                           const QStringList &order, QWidget *parent)
    : QWidget(parent), m_order(order) {
    setObjectName(name);
    setWindowTitle(caption);
    setFixedSize(twips(5925), twips(3495));
    auto *logo = new QLabel(this);
    logo->setObjectName("imgLogo");
    logo->setPixmap(QPixmap(":/ruravav/images/logo.png"));
    logo->setGeometry(0, 0, twips(1500), twips(1500));
    for (const Field &field : fields) {
        auto *box = new QLineEdit(this);
        box->setObjectName(field.boxName);
        box->setGeometry(twips(ColumnX), twips(field.boxY), twips(field.boxWidth),
                         twips(BoxHeight));
        auto *label = new QLabel(field.label, this);
        placeCaption(label, ColumnX, field.labelY, field.boxWidth, field.boxY - field.labelY);
        label->setBuddy(box);
        connect(box, &QLineEdit::textEdited, this, &PropertyPage::markChanged);
        m_boxes.insert(field.property, box);
    }
}

// Filling uses setText, which does not emit textEdited, so it never marks the page changed. A null
// control leaves the boxes as they are.
void PropertyPage::setControl(KX_ruravav *control) {
    m_control = control;
    if (m_control)
        for (const QString &property : m_order)
            fillProperty(property);
    m_changed = false;
}

// Properties are written in the page's order, which can differ from the order of the boxes on
// screen.
void PropertyPage::applyChanges() {
    if (!m_control)
        return;
    for (const QString &property : m_order)
        applyProperty(property);
    m_changed = false;
}

void PropertyPage::fillProperty(const QString &property) {
    // Reads through Qt's property system by Latin-1 name and shows the value's text form.
    m_boxes.value(property)->setText(m_control->property(property.toLatin1()).toString());
}

// Numbers go back only when the text is a number; the bar's own checks do the rest.
void PropertyPage::applyProperty(const QString &property) {
    const QByteArray name = property.toLatin1();
    const QString text = m_boxes.value(property)->text();
    // Non-integer properties get the text as it stands; for integers, " 12 " writes 12 while "abc"
    // writes nothing and leaves the box's text alone.
    if (m_control->property(name).typeId() != QMetaType::Int) {
        m_control->setProperty(name, text);
        return;
    }
    bool isNumber = false;
    const int number = text.trimmed().toInt(&isNumber);
    if (isNumber)
        m_control->setProperty(name, number);
}

// Runs on each user edit of a box, and after a picture is browsed.
void PropertyPage::markChanged() {
    m_changed = true;
    emit changed();
}

// Labels start at 120, 840 and 1620 twips; boxes are 3930 twips (262 pixels) wide.
MenuPage::MenuPage(QWidget *parent)
    : PropertyPage("Menu", "Menues",
                   {{"Current Menu:", "txtMenuCur", "MenuCur", 120, 360, 3930},
                    {"Max. Menues in Ruravav:", "txtMenusMax", "MenusMax", 840, 1080, 3930},
                    {"Menu showed on startup:", "txtMenuStartup", "MenuStartup", 1620, 1920, 3930}},
                   {"MenuStartup", "MenusMax", "MenuCur"}, parent) {}

MenuPropertiesPage::MenuPropertiesPage(QWidget *parent)
    : PropertyPage(
          "MenuProperties", "MenuObjects",
          {{"Current Menu Caption:", "txtMenuCaption", "MenuCaption", 120, 360, 4215},
           {"Current Menu Items Max.:", "txtMenuItemsMax", "MenuItemsMax", 960, 1200, 4170},
           {"Current Menu Item:", "txtMenuItemCur", "MenuItemCur", 1800, 2040, 4170}},
          {"MenuItemsMax", "MenuItemCur", "MenuCaption"}, parent) {}

// MenuItemIcon has no text box; the overrides of fillProperty and applyProperty handle it. The
// default runner shows the dialog modally and counts only Accepted as a choice.
ItemPropertiesPage::ItemPropertiesPage(QWidget *parent)
    : PropertyPage(
          "ItemProperties", "MenuItemObjects",
          {{"Current Item Caption:", "txtMenuItemCaption", "MenuItemCaption", 120, 360, 4215},
           {"Current Item Key:", "txtMenuItemKey", "MenuItemKey", 840, 1080, 4215},
           {"Current Item Tag:", "txtMenuItemTag", "MenuItemTag", 1560, 1800, 4215}},
          {"MenuItemCaption", "MenuItemIcon", "MenuItemKey", "MenuItemTag"}, parent),
      m_runDialog([](QFileDialog &dialog) { return dialog.exec() == QDialog::Accepted; }) {
    auto *label = new QLabel("Current Item Image:", this);
    placeCaption(label, ColumnX, 2280, 3120 - ColumnX, 360);
    // The frame keeps clear of its caption, and within the page.
    auto *frame = new QFrame(this);
    frame->setObjectName("fraPicture");
    // The frame starts at 3120 twips (208 pixels), or 5 pixels right of a caption that grew wider.
    // Its width is cut to the page: on a 395-pixel page this gives min(177, 187) = 177.
    const int frameX = std::max(twips(3120), label->geometry().right() + 5);
    frame->setGeometry(frameX, twips(2280), std::min(twips(2655), width() - frameX), twips(735));
    frame->setStyleSheet("#fraPicture { background-color: rgb(128, 128, 128); }");
    m_imgPicture = new QLabel(frame);
    m_imgPicture->setObjectName("imgPicture");
    m_imgPicture->setGeometry(twips(120), twips(120), twips(480), twips(480));
    auto *browse = new QPushButton("New Image...", this);
    browse->setObjectName("cmdBrowse");
    placeCaption(browse, ColumnX, 2640, 1485, 375);
    connect(browse, &QPushButton::clicked, this, &ItemPropertiesPage::browse);
}

// Builds the dialog without showing it, for one existing file; the caller owns the returned
// dialog.
std::unique_ptr<QFileDialog> ItemPropertiesPage::createPictureDialog(QWidget *parent) {
    auto dialog = std::make_unique<QFileDialog>(parent, "Open Picture (bmp)");
    dialog->setNameFilter("IconFiles(*.ico)");
    dialog->setDefaultSuffix("bmp");
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->selectFile("*.ico");
    return dialog;
}

void ItemPropertiesPage::browse() {
    const auto dialog = createPictureDialog(this);
    // Cancelling, or accepting with no file, leaves the page unchanged.
    if (!m_runDialog(*dialog) || dialog->selectedFiles().isEmpty())
        return;
    // Loads the file by its name, letting QImage detect the format.
    const QImage picture(dialog->selectedFiles().constFirst());
    if (!picture.isNull())
        showPicture(picture);
    markChanged();
}

void ItemPropertiesPage::showPicture(const QImage &picture) {
    m_picture = picture;
    m_imgPicture->setPixmap(QPixmap::fromImage(picture));
}

// The picture comes from the bar's typed accessor instead of its text form.
void ItemPropertiesPage::fillProperty(const QString &property) {
    if (property == "MenuItemIcon")
        showPicture(control()->MenuItemIcon());
    else
        PropertyPage::fillProperty(property);
}

// The held picture goes back as an image rather than as text.
void ItemPropertiesPage::applyProperty(const QString &property) {
    if (property == "MenuItemIcon")
        control()->setMenuItemIcon(m_picture);
    else
        PropertyPage::applyProperty(property);
}

} // namespace ruravav

/*
 * Builds the modeless about box: a logo, an OK button, a bold title and a wrapping line that ends
 * with WebAddress, placed on a grid and fixed to a size given in twips.
 */
#include "dlgabout.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace ruravav {

const char *const DlgAbout::WebAddress = "https://ruravav.example.org";

namespace {
int twips(int value) {
    // At 15 twips per pixel, the classic 96-dpi ratio, 3240 twips make 216 pixels.
    return value / 15;
}
} // namespace

DlgAbout::DlgAbout(QWidget *parent) : QDialog(parent) {
    setObjectName("dlgAbout");
    setWindowTitle("About the KX-Ruravav");
    setWindowIcon(QIcon(":/ruravav/images/about-icon.png"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto *logo = new QLabel(this);
    logo->setObjectName("imgLogo");
    logo->setPixmap(QPixmap(":/ruravav/images/logo.png"));
    logo->setFixedSize(100, 100);

    auto *title = new QLabel("Lumora Ruravav", this);
    title->setObjectName("lblTitle");
    QFont titleFont("MS Sans Serif");
    titleFont.setPointSizeF(13.5);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);

    auto *line = new QLabel(
        QStringLiteral("The KX_Ruravav is powered by Lumora Diveziruru: ") + WebAddress, this);
    line->setObjectName("lblPowered");
    line->setWordWrap(true);
    line->setAlignment(Qt::AlignCenter);

    auto *ok = new QPushButton("&OK", this);
    ok->setObjectName("cmdOK");
    // Enter presses OK, which accepts and closes the box.
    ok->setDefault(true);
    ok->setStyleSheet("background-color: rgb(224, 224, 224)");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QGridLayout(this);
    // No margin at the left and top, so the logo sits in the corner; 8 pixels at the right and
    // bottom.
    layout->setContentsMargins(0, 0, 8, 8);
    layout->addWidget(logo, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(ok, 0, 1, Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(title, 1, 0, 1, 2);
    layout->addWidget(line, 2, 0, 1, 2);
    // The classic size, grown where the platform's fonts need more room for the texts.
    const int boxWidth = std::max(twips(3240), layout->minimumSize().width());
    // The height is the one the wrapped text needs at the chosen width, and at least 149 pixels
    // (2235 twips).
    setFixedSize(boxWidth, std::max(twips(2235), layout->totalHeightForWidth(boxWidth)));
}

} // namespace ruravav

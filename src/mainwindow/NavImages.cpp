#include "NavImages.h"

#include <QPixmap>
#include <array>

namespace {

// subject of each image, then the Adwaita picture that shows it
constexpr std::array<const char*, kTreeImageCount> kNames = {
    "avatar-default",                 // 1 a man's face
    "package-x-generic",              // 2 an orange toolbox (asset in stock)
    "applications-other",             // 3 building blocks (资产类)
    "dialog-password",                // 4 keys with a tag
    "user-home",                      // 5 a house (department)
    "system-users",                   // 6 a group of people (员工类)
    "applications-internet",          // 7 a globe (the company)
    "folder",                         // 8 a yellow cube (major class)
    "folder-templates",               // 9 a green cube (minor class)
    "x-package-repository",           // 10 a yellow toolbox (partly lent)
    "changes-prevent",                // 11 a blue toolbox (all lent)
    "security-high",                  // 12 a circular red seal
    "applications-engineering",       // 13 a cyan toolbox
    "accessories-dictionary",         // 14 an open book
    "mark-location",                  // 15 a red flag
    "trophy-gold",                    // 16 coins
    "x-office-document",              // 17 newspapers
    "face-laugh",                     // 18 a smiling face
    "preferences-desktop-theme",      // 19 coloured circles
    "accessories-text-editor",        // 20 a notepad
    "mail-send",                      // 21 a winged envelope
    "phone",                          // 22 a telephone
    "mail-send-receive",              // 23 a lorry with its driver
    "appointment-soon",               // 24 a clock
    "mail-unread",                    // 25 an envelope
    "x-office-spreadsheet",           // 26 a dollar sign on a card
    "scanner",                        // 27 a scanner
    "user-offline",                   // 28 a kennel (departed staff, visitors)
    "media-removable",                // 29 a lorry
    "network-workgroup",              // 30 networked computers
    "x-office-document-template",     // 31 a notebook and pen
    "text-x-generic",                 // 32 a notepad and pen
    "mail-message-new",               // 33 a writing hand
    "x-office-spreadsheet-template",  // 34 a table
    "dialog-warning",                 // 35 a fire extinguisher
    "pda",                            // 36 a mobile telephone
    "applications-utilities",         // 37 a hammer and a spanner
    "ac-adapter",                     // 38 a device with a plug
    "x-office-drawing",               // 39 a pencil and ruler on paper
    "accessories-calculator",         // 40 a calculator
    "go-jump",                        // 41 a dump truck (车辆类)
    "system-run",                     // 42 a bus
    "software-update-available",      // 43 a money bag
    "preferences-system",             // 44 a spanner and a gear wheel
    "security-low",                   // 45 a large red seal
    "task-due",                       // 46 a note with a pushpin
    "system-search",                  // 47 an eye
    "camera-photo",                   // 48 a camera
    "face-smile",                     // 49 a woman's face
    "x-office-address-book",          // 50 a head in profile
    "process-stop",                   // 51 a barrier with a traffic cone
};

} // namespace

QString TreeImageName(int n)
{
    if (n < 1 || n > kTreeImageCount)
        return {};
    return QString::fromLatin1(kNames[size_t(n - 1)]);
}

QIcon TreeImage(int n)
{
    static std::array<QIcon, kTreeImageCount> cache;
    if (n < 1 || n > kTreeImageCount)
        return {};
    QIcon& icon = cache[size_t(n - 1)];
    if (icon.isNull()) {
        // a selected node shows the same picture as when it is not selected:
        // the picture itself, never one tinted with the selection's colour
        const QIcon themed = ThemeImage(TreeImageName(n));
        for (const int side : {16, 32}) {
            const QPixmap picture = themed.pixmap(QSize(side, side));
            icon.addPixmap(picture, QIcon::Normal);
            icon.addPixmap(picture, QIcon::Selected);
        }
    }
    return icon;
}

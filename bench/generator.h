#pragma once

#include <QDate>
#include <QString>

// Writes a realistic TravelDB.mdb into a directory through the program's own schema: routes
// with itineraries; groups over several years, each in the state its dates give it;
// registrations with payments, some outstanding, some with nothing paid yet; bills paid and
// received, the returned groups' mostly audited; and the agency's other books and staff.
// Also serves as demo data.
namespace generator {

struct Sizes {
    int tourists = 10000;
    int groups = 2000;
    int routes = 60;
    QDate today = QDate::currentDate(); // groups before it have left or returned
};

// Returns false with a message when the directory already holds a database or writing fails.
bool generate(const QString &directory, const Sizes &sizes, QString *error);

} // namespace generator

#pragma once

#include "statementwriter.h"

// Departments, permission groups and staff accounts with different rights, beside the first
// account a new database has. The README names the accounts and their passwords.
namespace staffdata {

struct Account {
    QString login, password, name, sex, department, phone, education;
    bool cicerone = false;
    // front desk, routes, groups, customers, finance, maintenance, reference data, database
    QVector<bool> rights;
};

const QVector<Account> &accounts();

// The one place an account row is written, so the way passwords are stored is decided once.
bool writeAccount(StatementWriter &w, const Account &account);

bool write(StatementWriter &w);

// Names of the staff, as groups and registrations record their salespeople.
QStringList salespeople();

} // namespace staffdata

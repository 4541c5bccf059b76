/*
 * Lets the user pick an old Access file and surveys it under a wait cursor, warning and stopping
 * when the survey returns a refusal. Otherwise it shows what the file holds and asks before going
 * on. replaceCurrent then swaps the data in and leaves a safety copy; on failure its error is
 * shown, with word that the current data did not change. A successful import ends with the
 * report's summary, the safety copy's path and, when the full report could be written beside the
 * database, that file's path.
 */
#include "oldimport.h"

#include "database.h"
#include "messages.h"
#include "oldfilereader.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace oldimport {
namespace {

const QString kTitle = QStringLiteral("导入旧数据");

QString chooseFile(QWidget *parent) {
    // Starts in the database's directory; a cancelled dialog yields an empty string, which run
    // takes as nothing to do.
    QFileDialog dialog(parent, kTitle, database::directory(),
                       QStringLiteral("Access 数据库 (*.mdb *.accdb);;所有文件 (*)"));
    dialog.setObjectName(QStringLiteral("ImportFileDialog"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

// The whole report beside the database, since a message box cannot hold every refused value.
QString saveReport(const importreport::Report &report) {
    // The name carries the current time to the second, so imports made in different seconds each
    // get their own file. An empty return tells run to leave the report line out of its message.
    const QString path = QFileInfo(database::filePath())
                             .dir()
                             .filePath(QStringLiteral("导入报告%1.txt")
                                           .arg(QDateTime::currentDateTime().toString(
                                               QStringLiteral("yyyy-MM-dd-HHmmss"))));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return {};
    file.write(report.text().toUtf8());
    return path;
}

} // namespace

void run(QWidget *parent) {
    const QString path = chooseFile(parent);
    if (path.isEmpty())
        return;
    // Each wait cursor is restored right after its long call and before any message box, so no box
    // appears under a busy cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const oldfilereader::Survey source = oldfilereader::survey(path);
    QApplication::restoreOverrideCursor();
    if (!source.refusal.isEmpty()) {
        messages::show(source.refusal, kTitle, MessageRequest::Icon::Warning);
        return;
    }
    if (!messages::ask(source.found.survey() +
                           QStringLiteral("\n导入将用文件中的数据替换上述各表的当前数据，"
                                          "替换前当前数据库另存一份安全副本。是否导入？"),
                       kTitle))
        return;
    importreport::Report report;
    QString safetyCopy;
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool imported = oldfilereader::replaceCurrent(path, &report, &safetyCopy, &error);
    QApplication::restoreOverrideCursor();
    if (!imported) {
        messages::show(QStringLiteral("导入没有完成：%1\n当前数据没有改动。").arg(error), kTitle,
                       MessageRequest::Icon::Warning);
        return;
    }
    const QString saved = saveReport(report);
    messages::show(
        report.summary() +
            QStringLiteral("\n原有数据的安全副本：%1").arg(QDir::toNativeSeparators(safetyCopy)) +
            (saved.isEmpty()
                 ? QString()
                 : QStringLiteral("\n完整的导入报告：%1").arg(QDir::toNativeSeparators(saved))),
        kTitle);
}

} // namespace oldimport

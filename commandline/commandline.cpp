/*
 * Answers -h and -v. answered() prints the text for the first such flag. helpText() puts both
 * before the program's own options and sections. table() pads every list by terminal width.
 */
#include "commandline.h"

#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace commandline {
namespace {

// Columns a text takes in a terminal: Chinese characters take two.
int columns(const QString &text) {
    // Counts each code point as one column, or two inside the listed wide ranges: 选项 takes 4
    // columns, -h takes 2.
    int width = 0;
    for (const char32_t c : text.toUcs4()) {
        const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
                          (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                          (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                          (c >= 0xFFE0 && c <= 0xFFE6);
        width += wide ? 2 : 1;
    }
    return width;
}

// Terms in one column, their texts in the next, the second column lined up.
QString table(const QList<Entry> &entries) {
    int widest = 0;
    for (const Entry &e : entries)
        widest = std::max(widest, columns(e.term));
    QString out;
    for (const Entry &e : entries)
        out += QStringLiteral("  ") + e.term + QString(widest - columns(e.term) + 3, u' ') +
               e.text + u'\n';
    return out;
}

void print(const QString &text) {
    // Writes the UTF-8 bytes as they are and adds no newline.
    std::fputs(text.toUtf8().constData(), stdout);
}

} // namespace

QString version() {
    return QStringLiteral(TRAVELMGR_VERSION);
}

QString helpText(const Description &d) {
    QList<Entry> options = {{QStringLiteral("-h, --help"), QStringLiteral("显示本帮助后退出")},
                            {QStringLiteral("-v, --version"), QStringLiteral("显示版本后退出")}};
    options += d.options;
    QString out =
        QStringLiteral("Usage: %1 %2\n%3\n\n选项 Options:\n").arg(d.program, d.usage, d.summary) +
        table(options);
    for (const Section &s : d.sections)
        out += u'\n' + s.heading + u'\n' + table(s.entries);
    return out;
}

QString versionText(const QString &program) {
    return QStringLiteral("%1 %2\n"
                          "版权所有 Copyright (c) 2026 travelmgr 的作者 (the travelmgr authors)\n"
                          "本程序是自由软件，以 MIT 许可证发布 (MIT License)；"
                          "不提供任何担保 (no warranty)。\n")
        .arg(program, version());
}

bool answered(int argc, char **argv, const Description &description) {
    // Only whole arguments match, from argv[1] on, and the first help or version flag decides:
    // with -v --help the version is printed.
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        if (!std::strcmp(arg, "--help") || !std::strcmp(arg, "-h")) {
            print(helpText(description));
            return true;
        }
        if (!std::strcmp(arg, "--version") || !std::strcmp(arg, "-v")) {
            print(versionText(description.program));
            return true;
        }
    }
    return false;
}

} // namespace commandline

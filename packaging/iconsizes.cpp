// iconsizes SOURCE.png DIR SIZE...: writes DIR/<S>x<S>/apps/travelmgr.png for each size, the
// icon theme's layout.
#include <QDir>
#include <QImage>
#include <cstdio>

int main(int argc, char *argv[]) {
    if (argc < 4) {
        // At least one size is needed after SOURCE.png and DIR; too few arguments exit with 2, and
        // every other failure exits with 1.
        std::fprintf(stderr, "usage: %s SOURCE.png DIR SIZE...\n", argv[0]);
        return 2;
    }
    const QImage source(QString::fromLocal8Bit(argv[1]));
    if (source.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        // A size that is not a number reads as 0 and fails below.
        const int size = QString::fromLatin1(argv[i]).toInt();
        const QString folder =
            QDir(QString::fromLocal8Bit(argv[2])).filePath(QStringLiteral("%1x%1/apps").arg(size));
        const QImage icon =
            source.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // The first size that fails stops the run; icons already written stay on disk.
        if (size <= 0 || !QDir().mkpath(folder) ||
            !icon.save(QDir(folder).filePath(QStringLiteral("travelmgr.png")))) {
            std::fprintf(stderr, "cannot write the %s pixel icon\n", argv[i]);
            return 1;
        }
    }
    return 0;
}

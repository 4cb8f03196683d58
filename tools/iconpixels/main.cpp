// Draws the window icon's sizes from desktop/kalender.svg as Qt's own SVG icon engine draws them,
// and writes their pixels as a C++ source. The windows carry these pixels, so that no start loads
// Qt SVG and its icon plugin, draws the SVG four times or decodes an image file.
//
//   iconpixels SVG OUTPUT.cpp

#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: iconpixels SVG OUTPUT.cpp\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QIcon icon(QString::fromLocal8Bit(argv[1]));
    QByteArray source = "// Written by tools/iconpixels from desktop/kalender.svg; do not edit.\n"
                        "#include \"windows/controls/programicon.h\"\n\n"
                        "namespace kalender {\n\n"
                        "const WindowIconImage WindowIconImages[] = {\n";
    QByteArray arrays;
    // The sizes the X11 platform puts into a window's icon when the icon names none itself.
    for (const int size : {16, 32, 64, 128}) {
        const QImage image = icon.pixmap(QSize(size, size))
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (image.size() != QSize(size, size)) {
            std::fprintf(stderr, "iconpixels: cannot draw %s at %d\n", argv[1], size);
            return 1;
        }
        arrays += "alignas(4) const unsigned char Pixels" + QByteArray::number(size) + "[] = {";
        for (int y = 0; y < size; ++y) {
            const auto* line = image.constScanLine(y);
            for (int x = 0; x < size * 4; ++x)
                arrays += QByteArray::number(line[x]) + ',';
            arrays += '\n';
        }
        arrays += "};\n";
        source +=
            "    {" + QByteArray::number(size) + ", Pixels" + QByteArray::number(size) + "},\n";
    }
    source += "};\n\n} // namespace kalender\n";
    QFile out(QString::fromLocal8Bit(argv[2]));
    const QByteArray whole = arrays.isEmpty() ? source : [&] {
        QByteArray text = source;
        const int at = text.indexOf("const WindowIconImage");
        text.insert(at, arrays + '\n');
        return text;
    }();
    if (!out.open(QIODevice::WriteOnly) || out.write(whole) != whole.size()) {
        std::fprintf(stderr, "iconpixels: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

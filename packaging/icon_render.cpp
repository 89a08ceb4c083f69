// Draws the program's icon (a yellow gear on a blue tile, as in the window icon) at the
// sizes of the hicolor theme: icon_render DIR SIZE... writes DIR/SIZExSIZE/apps/erp-client.png.
// Drawn, not scaled, so that every size is sharp.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <cstdio>

namespace {
QImage drawIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x3f, 0x8f));
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 8, 8);

    const int teeth = 8;
    const double outer = 24, inner = 18;
    QPainterPath gear;
    for (int i = 0; i < teeth * 4; ++i) {
        // Each tooth: two points on the outer circle, then two on the inner one.
        const double angle = (i - 0.5) * M_PI * 2 / (teeth * 4);
        const double r = (i % 4 < 2) ? outer : inner;
        const QPointF point(32 + r * qCos(angle), 32 + r * qSin(angle));
        if (i == 0) gear.moveTo(point);
        else gear.lineTo(point);
    }
    gear.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(QPointF(32, 32), 8, 8);
    p.setBrush(QColor(0xf5, 0xc4, 0x18));
    p.drawPath(gear.subtracted(hole));
    return image;
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fputs("usage: icon_render DIR SIZE...\n", stderr);
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const int size = QByteArray(argv[i]).toInt();
        const QString dir = QString("%1/%2x%2/apps").arg(root).arg(size);
        if (size <= 0 || !QDir().mkpath(dir) || !drawIcon(size).save(dir + "/erp-client.png", "PNG")) {
            std::fprintf(stderr, "icon_render: cannot write the %s px icon under %s\n", argv[i], argv[1]);
            return 1;
        }
    }
    return 0;
}

#pragma once

#include "controls/progressbar/Xp_ProgressBar.h"

#include <QImage>
#include <QSet>
#include <QString>
#include <QWidget>

#include <initializer_list>
#include <vector>

// A bar of a given size on a shown host window, with the picture of its
// empty frame taken right after the host sized it.
class HostedBar {
public:
    explicit HostedBar(int width, int height = 20)
    {
        m_window.resize(width + 20, height + 20);
        m_bar = new Xp_ProgressBar(&m_window);
        m_bar->setGeometry(0, 0, width, height);
        m_window.show();
        m_empty = shot();
    }

    Xp_ProgressBar *operator->() const { return m_bar; }
    Xp_ProgressBar &bar() const { return *m_bar; }
    QWidget &window() { return m_window; }
    QImage shot() const { return m_bar->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    const QImage &empty() const { return m_empty; }

private:
    QWidget m_window;
    Xp_ProgressBar *m_bar = nullptr;
    QImage m_empty;
};

inline QRgb rgb(int r, int g, int b)
{
    return qRgb(r, g, b);
}

inline QRgb rgbAt(const QImage &image, int x, int y)
{
    return image.pixel(x, y) | 0xFF000000u;
}

// A picture that may have been copied into the bar, and the mark that stands for it.
struct Kind {
    QImage picture;
    char mark;
};

inline std::vector<Kind> lookKinds(const Xp_ProgressBar &bar, char pale = 'p', char medium = 'm', char block = 'B')
{
    return {{bar.pc(0), pale}, {bar.pc(1), medium}, {bar.pc(2), block}};
}

inline QSet<QRgb> colours(const QImage &picture, int fromRow, int toRow)
{
    QSet<QRgb> set;
    for (int y = fromRow; y <= toRow; ++y)
        for (int x = 0; x < picture.width(); ++x)
            set.insert(rgbAt(picture, x, y));
    return set;
}

// One mark per column of the rows that blocks and slices cover (y = 3 to
// height - 4): '.' the column is as in the empty bar, 'W' it is white where
// the empty bar is not, a kind's mark where it is a copy of that picture
// (top row from the picture's top row, bottom row from its bottom row), '?'
// anything else.
inline QString columns(const QImage &shot, const QImage &empty, const std::vector<Kind> &kinds)
{
    const int top = 3;
    const int bottom = shot.height() - 4;
    QString marks;
    for (int x = 0; x < shot.width(); ++x) {
        bool same = true;
        bool white = true;
        for (int y = top; y <= bottom; ++y) {
            same = same && rgbAt(shot, x, y) == rgbAt(empty, x, y);
            white = white && rgbAt(shot, x, y) == rgb(255, 255, 255);
        }
        char mark = '?';
        if (same) {
            mark = '.';
        } else if (white) {
            mark = 'W';
        } else {
            for (const Kind &kind : kinds) {
                const QImage &pic = kind.picture;
                const QSet<QRgb> all = colours(pic, 0, pic.height() - 1);
                bool fits = colours(pic, 0, 0).contains(rgbAt(shot, x, top))
                            && colours(pic, pic.height() - 1, pic.height() - 1).contains(rgbAt(shot, x, bottom));
                for (int y = top; fits && y <= bottom; ++y)
                    fits = all.contains(rgbAt(shot, x, y));
                if (fits) {
                    mark = kind.mark;
                    break;
                }
            }
        }
        marks += QLatin1Char(mark);
    }
    return marks;
}

inline QString columns(const HostedBar &host)
{
    return columns(host.shot(), host.empty(), lookKinds(host.bar()));
}

// True when the frame's top and bottom rows are untouched.
inline bool outerRowsIntact(const QImage &shot, const QImage &empty)
{
    for (int y : {0, 1, 2, shot.height() - 3, shot.height() - 2, shot.height() - 1})
        for (int x = 0; x < shot.width(); ++x)
            if (rgbAt(shot, x, y) != rgbAt(empty, x, y))
                return false;
    return true;
}

struct Span {
    int x;
    int width;
    char mark;
};

// The expected marks of a bar: '.' everywhere, then the spans laid over it in order.
inline QString marks(int barWidth, const std::vector<Span> &spans)
{
    QString text(barWidth, QLatin1Char('.'));
    for (const Span &span : spans)
        for (int x = span.x; x < span.x + span.width; ++x)
            if (x >= 0 && x < barWidth)
                text[x] = QLatin1Char(span.mark);
    return text;
}

inline QString marks(int barWidth, std::initializer_list<Span> spans)
{
    return marks(barWidth, std::vector<Span>(spans));
}

// Regular blocks from x = 4 up to and including lastX, 10 px apart.
inline std::vector<Span> regularBlocks(int lastX)
{
    std::vector<Span> spans;
    for (int x = 4; x <= lastX; x += 10)
        spans.push_back({x, 8, 'B'});
    return spans;
}

#pragma once

#include "platform/hosting/HostedControl.h"

#include <QColor>
#include <QImage>
#include <QString>

class QLabel;

// Captioned group panel: a header strip with a vertical two-colour gradient
// and the caption, a gradient body and a one-pixel outline. The host places
// its own controls directly inside it.
//
// Colours are 32-bit OLE colour values (see platform::OleColor); they are
// stored as given and only translated when drawn. The six colours are also
// Q_PROPERTYs of type QColor under the same names, for a designer's colour
// picker: reading one gives the colour as drawn now (invalid when it does not
// translate), writing one stores its plain RGB value.
//
// MouseMove, MouseDown and MouseUp come only from the header strip and carry,
// by value: Button (left 1, right 2, middle 4; for a move the buttons held),
// Shift (Shift 1, Ctrl 2, Alt 4) and X, Y in the strip's own pixels. The
// caption on the strip raises nothing: a press there, its drag and its
// release, wherever it ends, are the caption's. A press on the strip keeps
// reporting until its release, over the caption too. The second press of a
// double click raises no MouseDown: the platform makes it a double click,
// which the control does not raise; its release still raises MouseUp.
class XPContainer : public hosting::HostedControl {
    Q_OBJECT
    Q_PROPERTY(QColor BackDarkColor READ backDarkQColor WRITE setBackDarkQColor)
    Q_PROPERTY(QColor BackLightColor READ backLightQColor WRITE setBackLightQColor)
    Q_PROPERTY(QColor BorderColor READ borderQColor WRITE setBorderQColor)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QColor HeaderDarkColor READ headerDarkQColor WRITE setHeaderDarkQColor)
    Q_PROPERTY(QColor HeaderLightColor READ headerLightQColor WRITE setHeaderLightQColor)
    Q_PROPERTY(int Style READ Style WRITE setStyle)
    Q_PROPERTY(QColor TextColor READ textQColor WRITE setTextQColor)
    Q_PROPERTY(int Theme READ Theme WRITE setTheme)

public:
    static constexpr const char *ClassName = "Tessaly.XPContainer";
    static constexpr int DesignWidth = 165;
    static constexpr int DesignHeight = 128;
    static constexpr int ThemeCount = 12;

    static constexpr quint32 DefaultHeaderLightColor = 16244947;
    static constexpr quint32 DefaultHeaderDarkColor = 15582631;
    static constexpr quint32 DefaultBackLightColor = 16577775;
    static constexpr quint32 DefaultBackDarkColor = 16443612;
    static constexpr quint32 DefaultBorderColor = 14467501;
    static constexpr quint32 DefaultTextColor = 8072450;

    struct ThemeColors {
        quint32 HeaderLightColor, HeaderDarkColor, BackLightColor, BackDarkColor, BorderColor, TextColor;
    };
    static const ThemeColors Themes[ThemeCount];

    explicit XPContainer(QWidget *parent = nullptr);

    quint32 BackDarkColor() const { return m_BackDarkColor; }
    void setBackDarkColor(quint32 New_BackDarkColor);
    quint32 BackLightColor() const { return m_BackLightColor; }
    void setBackLightColor(quint32 New_BackLightColor);
    quint32 BorderColor() const { return m_BorderColor; }
    void setBorderColor(quint32 New_BorderColor);
    QString Caption() const { return m_Caption; }
    void setCaption(const QString &New_Caption);
    quint32 HeaderDarkColor() const { return m_HeaderDarkColor; }
    void setHeaderDarkColor(quint32 New_HeaderDarkColor);
    quint32 HeaderLightColor() const { return m_HeaderLightColor; }
    void setHeaderLightColor(quint32 New_HeaderLightColor);
    qint32 Style() const { return m_Style; }
    void setStyle(qint32 New_Style);
    using QWidget::setStyle; // keep setStyle(QStyle *) reachable
    quint32 TextColor() const { return m_TextColor; }
    void setTextColor(quint32 New_TextColor);
    qint32 Theme() const { return m_Theme; }
    void setTheme(qint32 New_Theme);

    QColor backDarkQColor() const;
    void setBackDarkQColor(const QColor &color);
    QColor backLightQColor() const;
    void setBackLightQColor(const QColor &color);
    QColor borderQColor() const;
    void setBorderQColor(const QColor &color);
    QColor headerDarkQColor() const;
    void setHeaderDarkQColor(const QColor &color);
    QColor headerLightQColor() const;
    void setHeaderLightQColor(const QColor &color);
    QColor textQColor() const;
    void setTextQColor(const QColor &color);

    void InitProperties() override;
    void ReadProperties(const hosting::PropertyBag &bag) override;
    void WriteProperties(hosting::PropertyBag &bag) const override;

    // How many times the whole control has been repainted.
    int redrawCount() const { return m_redrawCount; }

    QSize sizeHint() const override { return {DesignWidth, DesignHeight}; }

signals:
    void MouseMove(short Button, short Shift, float X, float Y);
    void MouseDown(short Button, short Shift, float X, float Y);
    void MouseUp(short Button, short Shift, float X, float Y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    friend class XPContainerAccessible;
    class Strip;
    class CaptionLabel;
    enum MouseKind { MoveEvent, DownEvent, UpEvent };

    // Every set but Theme's: store unchecked, tell the host, repaint.
    template <typename T>
    void store(T &field, const T &value, const QString &name)
    {
        field = value;
        emit PropertyChanged(name);
        RedrawPanel();
    }

    void ApplyTheme();
    void DrawBodyGradient(quint32 light, quint32 dark);
    void DrawBorder(quint32 colour);
    void DrawHeaderGradient(quint32 light, quint32 dark, quint32 textColour);
    static short BlueComponent(qint32 c);
    static short GreenComponent(qint32 c);
    static short RedComponent(qint32 c);
    void RedrawPanel();
    static qint32 ResolveOleColor(quint32 colour);

    void Layout();
    bool DrawGradient(QImage &surface, quint32 light, quint32 dark, int y0, int y1, float m, int x1);
    void emitMouse(MouseKind kind, short button, short shift, const QPointF &pos);
    // The strip and the body only draw the panel: a reader is not shown them.
    bool isOwnPart(const QObject *object) const;

    qint32 m_Theme = 0;
    qint32 m_Style = 0;
    quint32 m_HeaderLightColor = DefaultHeaderLightColor;
    quint32 m_HeaderDarkColor = DefaultHeaderDarkColor;
    quint32 m_BackLightColor = DefaultBackLightColor;
    quint32 m_BackDarkColor = DefaultBackDarkColor;
    quint32 m_BorderColor = DefaultBorderColor;
    quint32 m_TextColor = DefaultTextColor;
    QString m_Caption = QStringLiteral("XPContainer");

    Strip *Picture1;
    QLabel *Label1;
    QWidget *Picture2;

    QImage m_surface;      // the control's own drawing
    QImage m_stripSurface; // Picture1's drawing
    bool m_painting = false;
    int m_redrawCount = 0;
};

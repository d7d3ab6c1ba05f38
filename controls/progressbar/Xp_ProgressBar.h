#pragma once

#include "platform/hosting/HostedControl.h"

#include <QImage>
#include <QSize>

#include <array>

class QPaintEvent;
class QRectF;
class QResizeEvent;

// A horizontal progress bar drawn from small skin pictures: a row of blocks
// (Style 0) or a moving marquee (any other Style). It draws only when it is
// resized and when Value is set, into a surface of its own that painting
// merely shows, so what was drawn survives being covered.
class Xp_ProgressBar : public hosting::HostedControl {
    Q_OBJECT
    Q_PROPERTY(int Value READ Value WRITE setValue)
    Q_PROPERTY(int Style READ Style WRITE setStyle)
    Q_PROPERTY(int ProgressLook READ ProgressLook WRITE setProgressLook)
    Q_PROPERTY(int Min READ Min WRITE setMin)
    Q_PROPERTY(int Max READ Max WRITE setMax)
public:
    // What the frame, the block mode and the marquee read and advance.
    struct DrawingState {
        float BarWidth = 0;
        float BarHeight = 0;
        float BlockWidth = 0;
        float BlockHeight = 0;
        int NextBlockX = 0;
        float Remainder = 0;
        int BarFull = 0;
        int LastValue = 0;
        // Differences of two stored values: wide enough for whatever a store loaded.
        qint64 ValueStep = 0;
        qint64 ShownUnits = 0;
        double DrawThreshold = 0;
        int MarqueeState = 0;
        qint16 MarqueeX = 0;
    };

    explicit Xp_ProgressBar(QWidget *parent = nullptr);

    int Value() const { return m_Value; }
    void setValue(int New_Value);
    int Style() const { return m_Style; }
    void setStyle(int New_Style);
    using QWidget::setStyle;
    int ProgressLook() const { return m_ProgressLook; }
    void setProgressLook(int New_ProgressLook);
    int Min() const { return m_Min; }
    void setMin(int New_Mini);
    int Max() const { return m_Max; }
    void setMax(int New_Maxi);

    void ReadProperties(const hosting::PropertyBag &bag) override;
    void WriteProperties(hosting::PropertyBag &bag) const override;

    // The host's resize notice: clears to the empty frame and starts the
    // drawing over. Also run by the drawing itself when it has to restart.
    void Resize();

    const DrawingState &drawingState() const { return m_state; }
    // The pictures of the look in use, slots 0 to 2.
    const QImage &pc(int slot) const;
    // What has been drawn so far; null before the first Resize.
    const QImage &surface() const { return m_surface; }
    // Number of picture copies drawn onto the surface since creation.
    int drawCallCount() const { return m_drawCalls; }

    QSize sizeHint() const override { return {150, 20}; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void Initialize();
    void ApplyLook();
    void ResetProgressState();
    void AdvanceBlocks();
    void FillToEnd();
    void StepMarquee();
    void copyStretched(const QImage &picture, const QRectF &dest, const QRectF &source);

    int m_Value = 0;
    int m_Min = 0;
    int m_Max = 100;
    int m_Style = 0;
    int m_ProgressLook = 0;

    std::array<const QImage *, 3> m_pc{};
    DrawingState m_state;
    QImage m_surface;
    int m_drawCalls = 0;
};

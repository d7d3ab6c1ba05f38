#pragma once

#include <QWidget>

class frm_main : public QWidget {
    Q_OBJECT
public:
    explicit frm_main(QWidget *parent = nullptr);
};

#pragma once

#include "connection/deployment_settings.h"
#include "widgets/form.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

// The login window: the first window on screen. It shows the build and the target server,
// lets the user choose the visual style, and logs the user in; the program ends when it
// closes.
class TForm23 : public Form {
    Q_OBJECT
public:
    TForm23(const DeploymentSettings& settings, const QString& serverArgument,
            const QString& databaseArgument, QWidget* parent = nullptr);

    void FormActivate();
    void ComboBox1Change();
    void Button1Click();   // "Вход"
    void Button2Click();   // "Отмена"
    void Timer1Timer();

    QLabel* Label3 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QTimer* Timer1 = nullptr;

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void applyRights(const QString& userName);
    // Requests the end of the program once per login.
    void endProgram(int status);

    DeploymentSettings settings_;
    QString serverArgument_;
    QString databaseArgument_;
    bool styleChooserFilling_ = false;
    bool endRequested_ = false;
};

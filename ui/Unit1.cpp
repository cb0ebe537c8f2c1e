#include "Unit1.h"

#include "Unit2.h"

#include "core/SaveStateFile.h"
#include "core/WinePath.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

using namespace toolkit;

TForm1* Form1 = nullptr;

TForm1::TForm1()
    : ui::StepWindow(ui::StepLayout().title(QStringLiteral("Step 1"), 139).bandLeft(-8).lineLeft(-48).button(
          QStringLiteral("Next --->")))
{
    setPlace(236, 174);
    setClientSize(518, 340);

    Label2 = new TLabel(this, QStringLiteral("Label2"), QPoint(8, 64),
                        QStringLiteral("Please enter the filename of the file you wish to open:"));
    Edit1 = new TEdit(this, QStringLiteral("Edit1"), QRect(32, 88, 417, 21),
                      QStringLiteral("c:\\games\\emulator\\gameboy\\emulator1\\save\\gold.gs0"));
    Button2 = new TButton(this, QStringLiteral("Button2"), QRect(453, 87, 57, 23), QStringLiteral("Browse..."));
    QWidget::setTabOrder(Edit1, Button2);
    Label3 = new TLabel(this, QStringLiteral("Label3"), QPoint(8, 120),
                        QStringLiteral("If you have entered the filename, please press the [Next] button!"));
    Label4 = new TLabel(this, QStringLiteral("Label4"), QPoint(8, 160), QStringLiteral("NOTE:"));
    Label5 = new TLabel(this, QStringLiteral("Label5"), QPoint(16, 176),
                        QStringLiteral("If the [Next] button is disabled, this means that the filename you "
                                       "have entered is an invalid filename, and"));
    Label6 = new TLabel(this, QStringLiteral("Label6"), QPoint(16, 187),
                        QStringLiteral("thus disables the button so you cannot proceed!"));

    // Enter in the path field presses Next, as in a wizard; a file: URL
    // pasted from a file manager goes in as the file's path, as a drop does.
    Edit1->setEnterPresses(Button1);
    Edit1->setPastedFileUrlsBecomePaths(true);

    Button1->OnClick = [this] { Button1Click(); };
    Button2->OnClick = [this] { Button2Click(); };
    setOnDropFile([this](const QString& path) { FileDropped(path); });

    // Next starts enabled and takes its real state at the first tick.
    Timer1 = new TTimer(this, QStringLiteral("Timer1"), 1, true);
    Timer1->OnTimer = [this] { Timer1Timer(); };

    OnCreate = [this] { FormCreate(); };
}

std::string TForm1::SaveStatePath() const
{
    return core::ResolveSaveStatePath(QFile::encodeName(Edit1->text()).toStdString());
}

// Step 1 has a create handler, and it does nothing.
void TForm1::FormCreate()
{
}

void TForm1::Timer1Timer()
{
    const bool exists = core::SaveStateExists(QFile::encodeName(Edit1->text()).toStdString());
    if (Button1->isEnabled() != exists)
        Button1->setEnabled(exists);
}

void TForm1::Button1Click()
{
    Hide();
    Form2->Show();
    Form2->Timer2->setEnabled(true);
}

void TForm1::Button2Click()
{
    const QString file = QFileDialog::getOpenFileName(
        this, QStringLiteral("Open a save state"), BrowseFolder(),
        QStringLiteral("Save states (*.gs0 *.gs1 *.gs2 *.gs3 *.gs4 *.gs5 *.gs6 *.gs7 *.gs8 *.gs9);;All files (*)"));
    if (!file.isEmpty())
        Edit1->setText(file);
}

QString TForm1::BrowseFolder() const
{
    // A bare name has no folder of its own to start in.
    const QString path = QFile::decodeName(QByteArray::fromStdString(SaveStatePath()));
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (path.contains(QLatin1Char('/')) && folder.isDir())
        return folder.absoluteFilePath();
    return QDir::homePath();
}

void TForm1::FileDropped(const QString& path)
{
    Edit1->setText(path);
}

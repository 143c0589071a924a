// Every save a person can make, failing at each stage of the write: the file that was
// there stays byte for byte, no temporary file is left beside it, and a message says so.

#include "core/bank/sprite_bank.h"
#include "core/files/atomic_writer.h"
#include "core/shell/app_folder.h"
#include "support/ui_test_support.h"
#include "ui/asic/form_asic.h"
#include "ui/bank/form_banco.h"
#include "ui/documents/bank_document.h"
#include "ui/files/chooser_service.h"
#include "ui/files/config_location.h"
#include "ui/documents/palette_document.h"
#include "ui/palette/form_paleta.h"
#include "ui/documents/workspace.h"
#include "ui/sprite/sprite_files.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <optional>
#include <unistd.h>

using namespace tarvo;
using detail::WriteStage;
using tarvo::test::child;

namespace {

using test::readAll;

enum class Save
{
    Sprite,
    Hex,
    Palette,
    Bank,
    AsicSprite,
    AsicPalette,
    Config,
};

const QByteArray kInks = "1,24,20,6,26,0,2,8,10,12,14,16,18,22,25,11";

// The file each save finds. The bank and "tarvo.cfg" are read before they are saved, so
// theirs are sound; they are laid out unlike the writer's own (LF ends, one field a line)
// so that a save that does go through shows in the bytes.
QByteArray oldBytes(Save save)
{
    switch (save) {
    case Save::Bank:
        return "1\n" + QByteArray(kInks).replace(',', '\n') + "\nnave\n2\n1\n0\n16\n";
    case Save::Config:
        return "sprite\n/s\nbanco\n/b\nasm\n/a\npaleta\n/p\nmapa_gif\n\nmapa_asm\n\nasic\n\n"
               "imagenes\n\n";
    default: {
        // Bytes no writer makes: a stray Latin-1 byte, a quote, a NUL.
        static const char bytes[] = "viejo, \xF1 \"old\"\r\n\x00\x01 end";
        return QByteArray(bytes, sizeof bytes - 1);
    }
    }
}

QString fileName(Save save)
{
    switch (save) {
    case Save::Sprite:
        return QStringLiteral("nave.spt");
    case Save::Hex:
        return QStringLiteral("nave.sph");
    case Save::Palette:
        return QStringLiteral("colores.pal");
    case Save::Bank:
        return QStringLiteral("banco.spb");
    case Save::AsicSprite:
        return QStringLiteral("asic.spt");
    case Save::AsicPalette:
        return QStringLiteral("asic.pal");
    case Save::Config:
        return QStringLiteral("tarvo.cfg");
    }
    return {};
}

// Everything in the folder, hidden files too: a temporary file starts with a dot.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Runs one save as a person makes it, with hook in place for the write alone.
void runSave(Save save, const QString& path, const detail::WriteFaultHook& hook)
{
    Workspace ws;
    ws.start();
    QWidget parent;
    switch (save) {
    case Save::Sprite: {
        ws.setName(QStringLiteral("Nave, la"));
        const detail::ScopedWriteFault fault(hook);
        sprite_files::GuardaSprite(&ws, &parent, path);
        return;
    }
    case Save::Hex: {
        ws.applyPreset(8, 16);
        const detail::ScopedWriteFault fault(hook);
        sprite_files::GeneraHex(&ws, &parent, path);
        return;
    }
    case Save::Palette: {
        PaletteDocument pens;
        FormPaleta form(&ws, &pens);
        const detail::ScopedWriteFault fault(hook);
        form.GuardaPaleta(path);
        return;
    }
    case Save::Bank: {
        BankDocument bank;
        QMdiArea area;
        auto* form = new FormBanco(&ws, &bank, &area);
        QVERIFY(form->CargaBanco(path));
        QTest::mouseClick(child(form, "Command4"), Qt::LeftButton); // "Add": a second entry
        QCOMPARE(bank.bank().count(), 2);
        const detail::ScopedWriteFault fault(hook);
        QTest::mouseClick(child(form, "Command6"), Qt::LeftButton); // "Guardar Banco"
        return;
    }
    case Save::AsicSprite:
    case Save::AsicPalette: {
        const bool sprite = save == Save::AsicSprite;
        FormAsic form(QFileInfo(path).absolutePath());
        form.show();
        child<QLineEdit>(&form, sprite ? "T_direcc_sprite" : "T_direcc_paleta")->setText(path);
        const detail::ScopedWriteFault fault(hook);
        QTest::mouseClick(child(&form, sprite ? "Command2" : "Command4"), Qt::LeftButton);
        return;
    }
    case Save::Config: {
        QMdiArea area;
        ChooserService chooser(&area);
        overrideConfigFolder(QFileInfo(path).absolutePath());
        QVERIFY(chooser.lee_path());
        const detail::ScopedWriteFault fault(hook);
        chooser.actualizar_rutas();
        overrideConfigFolder(QString());
        return;
    }
    }
}

const char* saveName(Save save)
{
    switch (save) {
    case Save::Sprite:
        return "sprite file";
    case Save::Hex:
        return "hex file";
    case Save::Palette:
        return "palette";
    case Save::Bank:
        return "bank";
    case Save::AsicSprite:
        return "ASIC sprite";
    case Save::AsicPalette:
        return "ASIC palette";
    case Save::Config:
        return "tarvo.cfg";
    }
    return "";
}

} // namespace

class TestFailedSaves : public QObject
{
    Q_OBJECT

    QTemporaryDir m_app;

private slots:
    void initTestCase()
    {
        QVERIFY(m_app.isValid());
        // Nothing a save makes may land in the program's own folder: keep that in ours.
        setApplicationFolder(QFile::encodeName(m_app.path()).toStdString());
    }

    void aFailedSaveKeepsTheOldFileAndSaysSo_data()
    {
        QTest::addColumn<int>("save");
        QTest::addColumn<int>("stage"); // -1: no fault, the save must go through
        QTest::addColumn<int>("error");
        struct Stage
        {
            int stage;
            int error;
            const char* name;
        };
        // The folder the person may not write is made so; the tests run as root, whom that
        // does not stop, so the refusal the system gives others is injected then.
        const Stage stages[] = {
            {-1, 0, "no fault"},
            {int(WriteStage::CreateTemp), EACCES, "unwritable folder"},
            {int(WriteStage::Write), ENOSPC, "write"},
            {int(WriteStage::Flush), EIO, "flush"},
            {int(WriteStage::Rename), EACCES, "rename"},
        };
        for (const Save save : {Save::Sprite, Save::Hex, Save::Palette, Save::Bank,
                                Save::AsicSprite, Save::AsicPalette, Save::Config})
            for (const Stage& s : stages)
                QTest::addRow("%s, %s", saveName(save), s.name) << int(save) << s.stage << s.error;
    }

    void aFailedSaveKeepsTheOldFileAndSaysSo()
    {
        QFETCH(int, save);
        QFETCH(int, stage);
        QFETCH(int, error);
        const Save which = Save(save);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(fileName(which));
        const QByteArray old = oldBytes(which);
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(old), qint64(old.size()));
        }

        const bool lockFolder = stage == int(WriteStage::CreateTemp) && error == EACCES;
        const QFile::Permissions open = QFile::permissions(dir.path());
        if (lockFolder)
            QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        const bool inject = !lockFolder || ::access(QFile::encodeName(dir.path()), W_OK) == 0;

        test::MessageCatcher messages;
        int stagesReached = 0;
        runSave(which, path, [&](WriteStage s) {
            ++stagesReached;
            return int(s) == stage && inject ? error : 0;
        });
        QFile::setPermissions(dir.path(), open);
        if (QTest::currentTestFailed())
            return;

        QCOMPARE(entries(dir.path()), QStringList{fileName(which)});
        if (stage < 0) {
            QCOMPARE(stagesReached, 4);
            QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join(" | ")));
            QVERIFY(readAll(path) != old);
            return;
        }
        QCOMPARE(stagesReached, stage + 1);
        QCOMPARE(readAll(path), old);
        QCOMPARE(messages.texts.size(), 1);
        QVERIFY(!messages.texts[0].isEmpty());
    }
};

QTEST_MAIN(TestFailedSaves)
#include "test_failed_saves.moc"

/*
 * Turns the outcome of an ASIC file operation into a message, and guards unsaved work before it is
 * replaced. offerSaveAsic works out which files are at stake, builds one question for them and
 * hands over the saving as a callback, which reports each save through reportAsicFile.
 */
#include "ui/asic/asic_questions.h"

#include "core/asic/asic_files.h"
#include "ui/asic/form_asic_texts.h"
#include "ui/documents/asic_document.h"
#include "ui/shell/message_box.h"

#include <QStringList>

namespace tarvo {

namespace texts = form_asic_texts;

void reportAsicFile(QWidget* parent, const AsicFileResult& result, const QString& path,
                    bool palette)
{
    using Outcome = AsicFileResult::Outcome;
    const QString detail = QString::fromStdString(result.error);
    // There is no default case: an outcome added to the enum shows nothing until it gets a case
    // here.
    switch (result.outcome) {
    case Outcome::Done:
        return;
    case Outcome::CannotRead:
        showMessage(parent, texts::kCannotRead.arg(path));
        return;
    case Outcome::CannotWrite:
        // Both texts go in with one call, so a "%2" inside the path is not taken for the place of
        // the detail.
        showMessage(parent, texts::kCannotWrite.arg(path, detail));
        return;
    case Outcome::Short:
        showMessage(
            parent,
            (palette ? texts::kShortPalette : texts::kShortSprite).arg(path).arg(result.reached));
        return;
    case Outcome::NotANumber:
        showMessage(parent, texts::kNotANumber.arg(path, detail).arg(result.reached));
        return;
    }
}

bool offerSaveAsic(QWidget* parent, AsicDocument& document, AsicWork work)
{
    // Each flag needs both a matching kind of work and a change: a sprite load ignores an unsaved
    // palette, while All looks at both.
    const bool sprite = work != AsicWork::Palette && document.spriteModified();
    const bool palette = work != AsicWork::Sprite && document.paletteModified();
    if (!sprite && !palette)
        return true;
    QString question;
    switch (work) {
    case AsicWork::Sprite:
        question = texts::kSpriteUnsaved.arg(document.spriteFile());
        break;
    case AsicWork::Palette:
        question = texts::kPaletteUnsaved.arg(document.paletteFile());
        break;
    case AsicWork::All: {
        QStringList files;
        if (sprite)
            files << texts::kUnsavedSprite.arg(document.spriteFile());
        if (palette)
            files << texts::kUnsavedPalette.arg(document.paletteFile());
        question = texts::kEndUnsaved.arg(files.join(QLatin1Char('\n')));
        break;
    }
    }
    return mayGoOnAfterAsking(parent, question, [&] {
        // The sprite goes first, and a failed save stops here. If the palette then fails, the
        // sprite is already written but the answer is still false.
        if (sprite) {
            const QString path = document.spriteFile();
            const AsicFileResult saved = document.saveSprite(path);
            reportAsicFile(parent, saved, path, false);
            if (!saved.ok())
                return false;
        }
        if (palette) {
            const QString path = document.paletteFile();
            const AsicFileResult saved = document.savePalette(path);
            reportAsicFile(parent, saved, path, true);
            if (!saved.ok())
                return false;
        }
        return true;
    });
}

} // namespace tarvo

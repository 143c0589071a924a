#pragma once
// A sprite editor over a workspace of its own, loaded and shown as the frame opens it.

#include "support/ui_test_support.h"
#include "ui/documents/workspace.h"
#include "ui/sprite/form_tarvo.h"

#include <QTest>

namespace tarvo::test {

struct SpriteEditorWindow
{
    Workspace workspace;
    FormTarvo form{&workspace};
    UndoKeys keys{&form};
    SpriteEditorWindow()
    {
        keys.actOn(workspace.undoStack());
        form.load();
        form.show();
    }
    const EditorModel& model() const { return workspace.model(); }
    void click(const char* name) { QTest::mouseClick(child(&form, name), Qt::LeftButton); }
};

} // namespace tarvo::test

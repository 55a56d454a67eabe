// The panels' entry points.
#include "foundation/dialogs/ZUFileDialogs.h"

#include "platform/gtk/TQDesktop.h"
#include "foundation/dialogs/ZCDialogCreationOptions.h"
#include "foundation/dialogs/ZCDialogReply.h"
#include "foundation/dialogs/zxZefraV9_7_ZXFileManager_GUI_Mac.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace zxZefraV9_7
{
namespace FM
{

namespace
{

ZTErr RunPanel(tqdesktop::TQFilePanel::Kind kind, const ZCDialogCreationOptions& options,
               ZCDialogReply& reply)
{
    // No exception leaves this function: a thrown ZTErr becomes the return value, anything else
    // becomes eGenericErr.
    try
    {
        if (!tqdesktop::TQDesktop::Current().IsAvailable())
            return eGenericErr;
        tqdesktop::TQFilePanel panel;
        panel.kind = kind;
        zxZefraV9_7_ZXFileManager_GUI_Mac controller;
        ZTErr error = eNoErr;
        // The controller keeps only a pointer to the panel, so the panel is declared before it and
        // outlives it. On failure the controller's error is passed on and nothing has been shown.
        if (!controller.initWithDialog(&panel, options, error))
            return error;
        // The panel's result is dropped here, so cancelling also ends in eNoErr. Only m_Chosen
        // tells the caller whether there is a path, and it is meaningful only if the reply came in
        // with it false.
        controller.runModalSavingResultsTo(reply);
        return eNoErr;
    }
    catch (ZTErr thrown)
    {
        return thrown;
    }
    catch (...)
    {
        return eGenericErr;
    }
}

// An operation run once on the calling thread, with a flag that tells when it is finished.
class ZCPanelOperation
{
public:
    explicit ZCPanelOperation(std::function<ZTErr()> work) : m_Work(std::move(work)) {}
    // Runs the work to its end before returning. The result is stored before the flag, so whoever
    // sees the flag set also sees the final result; if the work throws, the flag stays false.
    void Start()
    {
        m_Result = m_Work();
        m_Finished = true;
    }
    bool IsFinished() const { return m_Finished; }
    ZTErr Result() const { return m_Result; }

private:
    std::function<ZTErr()> m_Work;
    std::atomic<bool> m_Finished{false};
    ZTErr m_Result = eGenericErr;
};

} // namespace

ZTErr SaveAsDialog(const ZCDialogCreationOptions& options, ZCDialogReply& reply)
{
    return RunPanel(tqdesktop::TQFilePanel::kSave, options, reply);
}

ZTErr SelectFileSystemObjectDialog(const ZCDialogCreationOptions& options, ZCDialogReply& reply)
{
    return RunPanel(tqdesktop::TQFilePanel::kOpen, options, reply);
}

ZTErr SelectFileSystemObjectDialogThreaded(const ZCDialogCreationOptions& options, ZCDialogReply& reply)
{
    try
    {
        // Capturing by reference is enough because the work runs inside this call, while options
        // and reply still exist.
        ZCPanelOperation operation([&] { return RunPanel(tqdesktop::TQFilePanel::kOpen, options, reply); });
        operation.Start();
        while (!operation.IsFinished())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return operation.Result();
    }
    catch (...)
    {
        return eGenericErr;
    }
}

} // namespace FM
} // namespace zxZefraV9_7

// A scripted answerer of modal dialogs for GUI tests: while it lives, every ShowModal (message boxes
// included) is matched against its rules by caption or class name and answered without showing, or
// shown and ended from its own loop; each one is recorded with its caption, text and style.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class wxDialog;

class TQDialogSeam
{
public:
    // What one modal dialog looked like when it came up, and how it was answered.
    struct Seen
    {
        std::string caption;   // the title
        std::string className; // the dialog's run-time class name ("wxMessageDialog", ...)
        std::string text;      // a message box's message (and extended message on a second line);
                               // other dialogs' static texts, one a line
        std::string okLabel;   // a message box's OK button label; empty for other dialogs
        long style = 0;        // a message box's style (wxOK, wxICON_...), the window style otherwise
        int answer = 0;        // what ShowModal returned
        bool matched = false;  // false when no rule took it (it was answered wxID_CANCEL, unshown)
    };

    // Called with the dialog before it is answered, to set its values (or, for shown ones, to act on
    // it from inside its loop).
    typedef std::function<void(wxDialog&)> Action;

    // Registers the hook; it is the first one asked until it is destroyed.
    TQDialogSeam();
    ~TQDialogSeam();
    TQDialogSeam(const TQDialogSeam&) = delete;
    TQDialogSeam& operator=(const TQDialogSeam&) = delete;

    // The next dialog whose caption or class name is `match` (empty: any) is answered `answer`
    // without being shown, after `prepare` ran on it. Rules are used in the order given, each once;
    // `times` > 1 keeps a rule for that many dialogs, 0 for every one.
    TQDialogSeam& Answer(const std::string& match, int answer, Action prepare = Action(), int times = 1);
    // The matching dialog is shown; once its loop runs, `act` runs on it (when given) and the dialog
    // is ended with `answer`. For dialogs that wxWidgets draws itself (wxDialog and its kin), not the
    // toolkit's native message boxes.
    TQDialogSeam& ShowThenEnd(const std::string& match, int answer, Action act = Action(), int times = 1);

    // Every dialog seen so far, in order.
    const std::vector<Seen>& seen() const;
    // The dialogs that no rule took.
    size_t unexpected() const;
    // Rules not used up yet (those kept for every dialog never count).
    size_t pending() const;
    void clear();

private:
    class Hook;
    std::unique_ptr<Hook> m_Hook;
};

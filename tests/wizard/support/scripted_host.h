#pragma once
// A host for GUI tests: records every message and input box, answers from
// queues, and fails the test when a dialog comes that nobody scripted.

#include <gtest/gtest.h>

#include <QSize>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

#include "widgets/host.h"

namespace model {
class FileSystem;
}
namespace platform {
class DriveTable;
}

namespace wizard::testing {

struct RecordedMessage {
    QString text;
    QString title;
    widgets::MsgButtons buttons;
    widgets::MsgIcon icon;
    QStringList answers;  // a choice's, in order; empty for a message box
};

struct RecordedInput {
    QString prompt;
    QString title;
    QString defaultAnswer;
};

class ScriptedHost : public widgets::Host {
  public:
    ScriptedHost() = default;

    // What the host stands on; null until a test sets them.
    const platform::DriveTable* driveTable = nullptr;
    model::FileSystem* files = nullptr;
    QString programDir = QStringLiteral("D:\\");
    QSize screenTwips{15360, 11520};  // 1024 x 768 at 15 twips per pixel
    float twipp = 15.0f;

    // Answers, taken in order. A message box without a queued answer answers
    // OK (Ok box) or fails the test (Yes/No box); an input box without one
    // fails the test.
    std::deque<widgets::MsgAnswer> messageAnswers;
    std::deque<QString> inputAnswers;  // empty text: cancelled
    // A choice's answers by index; a choice without one fails the test.
    std::deque<int> choiceAnswers;
    // Called when a message box is shown, before it is answered (to look at
    // the window's state while the box is open).
    std::function<void(const RecordedMessage&)> onMessage;

    std::vector<RecordedMessage> messages;
    std::vector<RecordedInput> inputs;
    int beeps = 0;
    QStringList helpOpened;
    bool helpOpens = true;

    QStringList messageTexts() const {
        QStringList out;
        for (const auto& m : messages) out << m.text;
        return out;
    }

    QString programDirectory() const override { return programDir; }
    const platform::DriveTable& drives() const override {
        EXPECT_NE(driveTable, nullptr) << "the test gave the host no drive table";
        return *driveTable;
    }
    model::FileSystem& fileSystem() override {
        EXPECT_NE(files, nullptr) << "the test gave the host no file system";
        return *files;
    }
    QSize screenSizeTwips() const override { return screenTwips; }
    float twipsPerPixel() const override { return twipp; }

    widgets::MsgAnswer messageBox(QWidget*, const QString& text, const QString& title,
                                  widgets::MsgButtons buttons, widgets::MsgIcon icon) override {
        messages.push_back({text, title, buttons, icon, {}});
        if (onMessage) onMessage(messages.back());
        if (!messageAnswers.empty()) {
            const widgets::MsgAnswer a = messageAnswers.front();
            messageAnswers.pop_front();
            return a;
        }
        if (buttons == widgets::MsgButtons::YesNo) {
            ADD_FAILURE() << "unscripted question: " << text.toStdString();
            return widgets::MsgAnswer::No;
        }
        return widgets::MsgAnswer::Ok;
    }

    int choose(QWidget*, const QString& text, const QString& title,
               const QStringList& answers) override {
        messages.push_back(
            {text, title, widgets::MsgButtons::Ok, widgets::MsgIcon::Question, answers});
        if (onMessage) onMessage(messages.back());
        if (choiceAnswers.empty()) {
            ADD_FAILURE() << "unscripted choice: " << text.toStdString();
            return static_cast<int>(answers.size()) - 1;
        }
        const int a = choiceAnswers.front();
        choiceAnswers.pop_front();
        return a;
    }

    QString inputBox(QWidget*, const QString& prompt, const QString& title,
                     const QString& defaultAnswer) override {
        inputs.push_back({prompt, title, defaultAnswer});
        if (inputAnswers.empty()) {
            ADD_FAILURE() << "unscripted input box: " << prompt.toStdString();
            return {};
        }
        QString a = inputAnswers.front();
        inputAnswers.pop_front();
        return a;
    }

    void beep() override { ++beeps; }
    bool openHelp(const QString& nativePath) override {
        helpOpened << nativePath;
        return helpOpens;
    }
};

}  // namespace wizard::testing

/*
 * Carries out one store command and turns its outcome into an exit code. A get answers at once
 * from the store; set and delete change it, then share the tail that writes it out and asks
 * whether that worked.
 */
#include "app/StoreCommands.h"

#include "platform/io/BoundedRead.h"
#include "platform/io/Quoted.h"
#include "platform/store/KeyValueStore.h"

namespace octo {

int RunStoreCommand(const StoreCommand& command, KeyValueStore& store, std::ostream& out, std::ostream& err) {
    switch (command.action) {
    case StoreCommand::Action::Get:
        // Text is tried before a number, so a key is printed whichever of the two it holds.
        if (auto text = store.GetString(command.key)) {
            out << *text << '\n';
            return 0;
        }
        if (auto number = store.GetInt(command.key)) {
            out << *number << '\n';
            return 0;
        }
        err << "octoline: store get: no key '" << Escaped(command.key) << "'\n";
        return 1;
    case StoreCommand::Action::Set:
        switch (command.kind) {
        case StoreCommand::ValueKind::Text:
            store.SetString(command.key, command.text);
            break;
        case StoreCommand::ValueKind::Int:
            store.SetInt(command.key, command.number);
            break;
        case StoreCommand::ValueKind::File: {
            std::string contents;
            std::string reason;
            // For this kind `command.text` is the path, not the value. A failed read returns
            // before this command has changed the store.
            if (!ReadBoundedFile(command.text, kMaxStoreFileBytes, contents, reason)) {
                err << "octoline: --file: cannot read '" << Escaped(command.text) << "': " << reason << '\n';
                return 1;
            }
            store.SetString(command.key, std::move(contents));
            break;
        }
        }
        break;
    case StoreCommand::Action::Delete:
        store.DeleteKey(command.key);
        break;
    }
    store.EndFrame();
    store.Flush();
    // Asked after the flush, so that a failed write shows up here. A get has already returned,
    // which leaves only two actions to name.
    if (auto problem = store.Problem()) {
        err << "octoline: store " << (command.action == StoreCommand::Action::Set ? "set" : "delete")
            << ": not stored (" << ProblemWords(problem->kind) << "): " << Escaped(problem->message) << '\n';
        return 1;
    }
    return 0;
}

} // namespace octo

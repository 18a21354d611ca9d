#include "app/StoreCommands.h"

#include <fstream>
#include <sstream>

#include "platform/store/KeyValueStore.h"

namespace octo {

int RunStoreCommand(const StoreCommand& command, KeyValueStore& store, std::ostream& out, std::ostream& err) {
    switch (command.action) {
    case StoreCommand::Action::Get:
        if (auto text = store.GetString(command.key)) {
            out << *text << '\n';
            return 0;
        }
        if (auto number = store.GetInt(command.key)) {
            out << *number << '\n';
            return 0;
        }
        err << "octoline: store get: no key '" << command.key << "'\n";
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
            std::ifstream in(command.text, std::ios::binary);
            std::ostringstream contents;
            if (in) contents << in.rdbuf();
            if (!in || in.bad()) {
                err << "octoline: --file: cannot read '" << command.text << "'\n";
                return 1;
            }
            store.SetString(command.key, contents.str());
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
    return 0;
}

} // namespace octo

#pragma once

#include "files/veyl_file_ref.h"

namespace veyl {

class VeylStore;

// The chats as the file store and the personal-data export need them: the
// guard of chat attachments. Only the participants of a chat reach its
// files.
class ChatRepository final : public VeylFolderGuard {
public:
    // The store must outlive the repository.
    explicit ChatRepository(VeylStore& store) : m_store(&store) {}

    // Yes only for the chats area, when the folder is a well-formed chat id
    // and the session reads the chat document with that id (a participant's
    // chat).
    QCoro::Task<bool> admits(VeylFileArea area, QString folder, VeylSession session) const override;

private:
    VeylStore* m_store;
};

} // namespace veyl

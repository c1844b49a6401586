// A mail library that sends nothing: it hands what it is given to the test that loaded it. Built with
// INCOMPLETE, it lacks one entry point.
#include "shell/mail_library/mail_library.h"

namespace {

MailListener listener = nullptr;

}  // namespace

extern "C" {

void SetMailListener(MailListener wanted) {
    listener = wanted;
}

DWORD WINAPI cmc_send_documents(const char*, const char*, const char*, DWORD flags, const char* paths,
                                const char* names, const char* delimiter, DWORD) {
    listener({flags, paths, names, delimiter});
    return 0;
}

void cmc_query_configuration() {}
void cmc_logon() {}
void cmc_logoff() {}
void cmc_free() {}
void cmc_look_up() {}
void cmc_list() {}
void cmc_send() {}
void cmc_read() {}
#ifndef INCOMPLETE
void cmc_act_on() {}
#endif
}

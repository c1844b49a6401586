// Sending a design through the system's mail library.
#pragma once

/// Finds and binds the library. Without one, designs cannot be sent.
bool MailStartup();
void MailShutdown();

// The third kind of the template registry: the database templates of the template folder.
#pragma once

struct RegistryKind;

/// Fills in what makes the kind that of databases. Its id and folder are set already.
void DbRegistryKindInit(RegistryKind& kind);

bool DbRegistryLoad();

#pragma once

#include <QString>

#include "EnhArchiver.h"

// A kind that stores nothing of its own still wraps what its base class writes
// in an object named after the kind: save and load that wrapping object.
template <class SaveBase>
int SaveKindObject(CAbstractArchiver* archiver, const QString& name, int version, SaveBase saveBase)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(name, version);
    saveBase();
    ar.EndSavingObject(name);
    return 1;
}

template <class LoadBase>
int LoadKindObject(CAbstractArchiver* archiver, const QString& name, LoadBase loadBase)
{
    CEnhArchiver ar(archiver);
    int version = 0;
    ar.StartLoadingObject(name, &version);
    loadBase();
    ar.EndLoadingObject(name);
    return 1;
}

#pragma once

// The operation being driven; also what a status receiver is told.
enum EFTPOperation : int {
    eFTPOpNone = 0,
    eFTPOpConnect = 1,
    eFTPOpPutFile = 2, // also its preparatory steps
    eFTPOpGetFile = 3, // also its preparatory steps
    eFTPOpSetServerDir = 6,
    eFTPOpMakeServerDir = 7,
    eFTPOpDelServerDir = 8,
    eFTPOpGetList = 9,
    eFTPOpDelFile = 10,
    eFTPOpCommand = 11,
};

// Told by a waiting caller how the operation it waits for goes; called on
// the caller's thread.
class IFCEStatusReceiver
{
public:
    enum EStatus : int {
        eStatusRunning = 1, // still running (every 500 ms)
        eStatusDone = 2,    // finished with result 0
        eStatusFailed = 3,
    };

    virtual ~IFCEStatusReceiver() = default;
    virtual void OnStatusUpdate(EFTPOperation operation, EStatus status) = 0;
};

// Members of CUtils, included inside its class body (Utils.h). They show
// windows, ask the user or measure text, so their definitions live in
// windowkit: only the libraries that call them link it.
// clang-format off
public:
    // --- shell operations, message boxes and system information ---
    // Opens an address (http, https, mailto) or a local file or folder with
    // the desktop's program; false for an empty text or a refused scheme.
    static bool OpenWithShell(const QString& pathOrUrl);
    static void ExploreFolder(const QString& folder, QWidget* owner);
    // Fetches an http or https address into a file; blocking, so windows call
    // it off the user-interface thread. The file is written only after a
    // complete transfer with a 2xx answer; any failure leaves no file. A
    // cancel callback that returns true stops the transfer.
    static constexpr int kDownloadConnectTimeout = 30; // seconds
    static constexpr int kDownloadTimeLimit = 600;     // seconds, the whole transfer
    static bool DownloadURLToFile(const QString& url, const QString& path,
                                  const std::function<bool()>& isCancelled = {},
                                  int timeLimitSecs = kDownloadTimeLimit,
                                  int connectTimeoutSecs = kDownloadConnectTimeout);
    static int ShowErrorBox(unsigned stringId);
    static int ShowErrorBox(const QString& text);
    static int GetWindowsVersion();
    // libcurl's text of a libcurl error code; "Unknown Error Code:%x" for a
    // code it does not define.
    static QString GetInternetErrorText(int code);

    // --- file and folder choosers ---
    // A chooser's filter as Qt's name filters:
    // "Text|*.a;*.b|All Files(*.*)|*.*||" -> "Text (*.a *.b)", "All Files(*.*) (*)".
    static QStringList FilterToNameFilters(const QString& filter);
    // filter: pairs of display text and patterns separated by "|", ended by
    // "||". edit (a window with text) and path may be null; an empty title
    // keeps the chooser's own.
    static bool BrowseForFile(QWidget* parent, QWidget* edit, const QString& filter, const QString& key,
                              const QString& title, QString* path);
    static bool BrowseForHTMLFile(QWidget* parent, QWidget* edit, const QString& title);
    static bool BrowseForHTMLFile(QWidget* parent, QString& path);
    static bool BrowseForImageFile(QWidget* parent, QWidget* edit);
    static bool BrowseFolderIntoEdit(QWidget* edit, const QString& title, bool prepare);
    // The path typed into edit, resolved as ResolveTypedPath does and put
    // back into the edit, so the user sees where it leads. A path that
    // cannot be taken is told in an error box and the edit takes the focus.
    // An empty edit gives an empty path.
    static bool TakeTypedPath(QWidget* edit, QString& path);

    // --- window placement, control layout and text measuring ---
    // The position text is "left=%d top=%d right=%d bottom=%d maximized=%d".
    static bool SaveWindowPlacement(QWidget* window, QString key);
    static bool RestoreWindowPlacement(QWidget* window, QString key, bool restoreSize);
    // Whether the position kept under key is of a maximised window.
    static bool IsWindowPlacementMaximized(const QString& key);
    static void MoveBelowControl(QWidget* parent, QWidget* window, QWidget* anchor);
    static bool FitDialogToControl(QWidget* window, QWidget* control);
    // Both answer whether the placeholder was visible before.
    static bool MoveToPlaceholder(QWidget* parent, QWidget* placeholder, QWidget* window);
    static bool ShowAtPlaceholder(QWidget* parent, QWidget* placeholder, QWidget* window, bool takeSize);
    // flags: high half 0x10 left, 0x20 right, 0x30 centre; low half 1 top,
    // 2 bottom, 3 middle; other values leave that edge.
    static void AlignRect(const CRect& container, CRect& rect, unsigned flags);
    // out's left and top are inputs; a text wider than the box wraps into
    // lines of the box's height.
    static void CalcTextRect(const QString& text, const QFont& font, const CRect& box, CRect& out);
    // The width up to the last inked pixel and the text's height.
    static void GetTextInkExtent(int& width, int& height, const QFont& font, const QString& text);
    static void GetTextInkExtentForFont(int& width, int& height, const QFont& font, const QString& text);
    static void GetTextInkExtentAtMiddle(int& width, int& height, const QFont& font, const QString& text,
                                         bool clipboard);
    static void GetTextExtentWithOverhang(int& width, int& height, double& overhang, const QFont& font,
                                          const QString& text, bool useOverhang);
    static void GetTextExtentWithOverhangForFont(int& width, int& height, double& overhang,
                                                 const QFont& font, const QString& text, bool useOverhang);
    // Pops up the first sub-menu of the menu table's menuId beside the
    // control; the chosen command reaches owner as a CCommandEvent.
    static void ShowPopupMenuAtControl(QWidget* control, unsigned menuId, int offset, QWidget* owner);
    static void SetWindowInt(QWidget* window, int value);
    static int GetWindowInt(QWidget* window);
// clang-format on

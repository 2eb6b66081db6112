<?php
// The double-submit guard's claims, through the real processor and PHP's
// built-in server: only the same post (key, values and files) gets the kept
// final page, and each such answer is in the form's log; a page with a key
// is kept by no cache, and two visitors who got one page from a shared
// cache each keep their own submission; the claims are the owner's alone
// and closed to the web, one visitor and all visitors together leave a
// bounded number of them (and bytes), and old ones go at most once a minute
// with a bounded amount of work in each request; on a full disk, where the
// final page cannot be kept, the same post is still kept once.

require __DIR__ . '/processor_common.php';

$lib = build_library(array_merge(['formdata-csvmaker.inc', 'file-upload-handler.inc', 'autoresponse-sender.inc'], library_order()));
$mailDir = make_temp_dir('bvn_claims_mails_');
// The claims' class itself, for the count of its file system calls.
file_put_contents("$mailDir/claims-lib.php", build_library(['fm_gen_funcs.inc', 'response-sender.inc', 'secure-file-maker.inc']));
require "$mailDir/claims-lib.php";
unlink("$mailDir/claims-lib.php");

function data_rows($dir)
{
    $lines = @file("$dir/formdata/order.csv", FILE_IGNORE_NEW_LINES);
    return array_map('str_getcsv', array_slice($lines === false ? [] : $lines, 1));
}

function thanks_of($page)
{
    return preg_match("/<p id='thanks'>([^<]*)<\/p>/", $page, $m) ? $m[1] : '';
}

function mail_names(array $mails)
{
    return array_map(function ($mail) {
        return preg_match('/Name: ([^<]*)</', $mail['body'], $m) ? $m[1] : '';
    }, $mails);
}

// The claim files below a claims folder, path => mode.
function claim_files($folder)
{
    $found = [];
    foreach (glob("$folder/*/*.php") ?: [] as $path) {
        $found[$path] = fileperms($path) & 0777;
    }
    return $found;
}

// ---- a corrected resend is a submission of its own; the same post replays ----
// Logging is off: the replays are in the log all the same.
$dir = make_temp_dir('bvn_claims_resend_');
$script = order_form($dir, $lib, ['datafile' => true]);
[, , $page] = run_request($script, 'GET');
[$idVar, $idValue] = form_id_pair($page);
$key = submission_key($page);
check($key !== '', 'the form page carries a key');
$ada = ['bvn_form_submitted' => 'yes', $idVar => $idValue, '{TRAP_INPUT}' => '', 'name' => 'Ada',
        'email' => 'ada@example.com', 'size' => 'L', 'bvn_submission_key' => $key];
// The page shown again from the history, corrected and sent again: same key, other values.
$bob = ['name' => 'Bob', 'size' => 'S'] + $ada;
$mail = ['mail_dir' => $mailDir];
$answers = [];
foreach (['Ada' => $ada, 'Ada again' => $ada, 'Bob' => $bob, 'Bob again' => $bob, 'Ada once more' => $ada] as $what => $post) {
    $answers[$what] = thanks_of(run_request($script, 'POST', [], $post, $mail)[2]);
}
check($answers === ['Ada' => 'Thank you, Ada.', 'Ada again' => 'Thank you, Ada.', 'Bob' => 'Thank you, Bob.',
                    'Bob again' => 'Thank you, Bob.', 'Ada once more' => 'Thank you, Ada.'],
    'each post gets the page of its own values: ' . json_encode($answers));
check(data_rows($dir) === [['Ada', 'ada@example.com', 'L'], ['Bob', 'ada@example.com', 'S']],
    'the correction is stored beside the first submission, and each once: ' . json_encode(data_rows($dir)));
check(mail_names(bvn_stored_mails($mailDir)) === ['Ada', 'Bob'], 'the owner gets one mail of each');
$replays = lines_matching(log_lines($dir), '/^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d \[notice\] Submission [0-9a-f]{32} was posted again: '
    . 'its final page was sent again, and nothing was stored or sent twice$/');
check(count($replays) === 3 && count(log_lines($dir)) === 3, 'each of the three replays is a line of the log: '
    . json_encode(log_lines($dir)));
// A hand-made post of the same fields in another order is the same post.
$reordered = array_reverse($bob, true);
check(thanks_of(run_request($script, 'POST', [], $reordered, $mail)[2]) === 'Thank you, Bob.' && count(data_rows($dir)) === 2,
    'the same fields in another order are the same post');
// A claim past its time is no answer: the post is a new submission.
foreach (claim_files("$dir/formdata/submitted") as $path => $mode) {
    touch($path, time() - FM_SubmissionOnce::KEEP_SECONDS - 5);
}
check(thanks_of(run_request($script, 'POST', [], $ada, $mail)[2]) === 'Thank you, Ada.' && count(data_rows($dir)) === 3,
    'a post whose claim is older than its time is a submission again');
bvn_stored_mails($mailDir);
remove_tree($dir);

// ---- a full disk: the claim keeps no page, yet the post is kept once ----
$dir = make_temp_dir('bvn_claims_full_');
$script = order_form($dir, $lib, ['autoresponse' => true]);
[, , $page] = run_request($script, 'GET');
[$idVar, $idValue] = form_id_pair($page);
$order = ['bvn_form_submitted' => 'yes', $idVar => $idValue, '{TRAP_INPUT}' => '', 'name' => 'Eve',
          'email' => 'eve@example.com', 'size' => 'S', 'bvn_submission_key' => submission_key($page)];
$answers = [];
foreach (['order', 'resend', 'second resend'] as $what) {
    $answers[$what] = run_request($script, 'POST', [], $order, ['mail_dir' => $mailDir, 'file_limit' => 0]);
}
check(thanks_of($answers['order'][2]) === 'Thank you, Eve.', 'the order on a full disk gets its thank-you page');
foreach (['resend', 'second resend'] as $what) {
    check($answers[$what][0] === 200 && strpos($answers[$what][2], 'Your submission has been received. It was sent only once') !== false
        && thanks_of($answers[$what][2]) === '', "the $what is told its submission was received");
}
$sent = bvn_stored_mails($mailDir);
check(count($sent) === 2, 'one mail to the owner and one auto-response, not one per post: ' . count($sent));
$modes = claim_files("$dir/formdata/submitted");
check(array_values($modes) === [FM_SubmissionOnce::DONE_MODE] && filesize(array_keys($modes)[0]) === 0,
    'its claim holds no part of the page, its mode says it was kept: ' . json_encode(array_map('decoct', $modes)));
// With room again, the post once more is still the same submission.
check(strpos(run_request($script, 'POST', [], $order, $mail)[2], 'It was sent only once') !== false
    && bvn_stored_mails($mailDir) === [], 'with room again the same post is not processed again');
remove_tree($dir);

// ---- a page with a key is kept by no cache; two visitors behind one cache ----
// A shared cache that kept the page gives both visitors its key; they come
// through the same proxy with the same browser string.
$dir = make_temp_dir('bvn_claims_cache_');
$script = order_form($dir, $lib, ['datafile' => true, 'uploads' => true]);
putenv("BVN_MAIL_DIR=$mailDir");
[$server, $port] = serve_folder($dir, ['sendmail_path=' . PHP_BINARY . ' ' . __DIR__ . '/mail_store.php']);
$browser = ['User-Agent: Mozilla/5.0 (X11; Linux x86_64; rv:128.0) Gecko/20100101 Firefox/128.0'];
[$status, $headers, $page] = http_get($port, 'order.php', $browser);
check($status === 200 && ($headers['cache-control'] ?? '') === 'no-store, private',
    'the form page is sent with Cache-Control: no-store, private: ' . json_encode($headers));
[$idVar, $idValue] = form_id_pair($page);
$cached = ['bvn_form_submitted' => 'yes', $idVar => $idValue, '{TRAP_INPUT}' => '', 'email' => 'a@example.com',
           'size' => 'S', 'bvn_submission_key' => submission_key($page)];
[, , $pageA] = http_get($port, 'order.php', $browser, http_build_query(['name' => 'Ann'] + $cached));
[, , $pageB] = http_get($port, 'order.php', $browser, http_build_query(['name' => 'Ben', 'email' => 'b@example.com'] + $cached));
check(thanks_of($pageA) === 'Thank you, Ann.' && thanks_of($pageB) === 'Thank you, Ben.',
    'each visitor gets the page of their own submission: ' . thanks_of($pageA) . ' / ' . thanks_of($pageB));
check(data_rows($dir) === [['Ann', 'a@example.com', 'S'], ['Ben', 'b@example.com', 'S']], 'both rows are kept');
check(mail_names(bvn_stored_mails($mailDir)) === ['Ann', 'Ben'], 'both mails are sent');
[$status, $headers, $page] = http_get($port, 'order.php', $browser, http_build_query(['email' => ''] + $cached));
check($status === 200 && strpos($page, 'Please enter your e-mail') !== false && submission_key($page) !== ''
    && ($headers['cache-control'] ?? '') === 'no-store, private', 'so is the page that shows the errors, with its values');

// ---- the same post means the same files too ----
$files = function ($content) use ($cached) {
    return multipart(['name' => 'Cy'] + $cached, ['photo' => ['scan.pdf', $content]]);
};
$multipart = ['Content-Type: multipart/form-data; boundary=b0undary'];
$sent = [];
foreach (['first file' => 'first', 'the same file again' => 'first', 'another file' => 'second'] as $what => $content) {
    [, , $answer] = http_get($port, 'order.php', array_merge($browser, $multipart), $files($content));
    $sent[$what] = thanks_of($answer);
}
check($sent === ['first file' => 'Thank you, Cy.', 'the same file again' => 'Thank you, Cy.', 'another file' => 'Thank you, Cy.']
    && count(data_rows($dir)) === 4, 'a post with another file is a new submission, the same file again is not: '
    . json_encode(data_rows($dir)));
$stored = array_map('file_get_contents', glob("$dir/formdata/uploads/*-scan.pdf") ?: []);
sort($stored);
check($stored === ['first', 'second'], 'each file is stored once: ' . json_encode($stored));
bvn_stored_mails($mailDir);

// ---- the claims: this account's alone, closed to the web ----
$claims = "$dir/formdata/submitted";
$modes = claim_files($claims);
check(count($modes) === 4 && array_unique(array_values($modes)) === [0600], 'the claims are files of mode 0600: '
    . json_encode(array_map('decoct', $modes)));
$folders = array_merge([$claims], array_unique(array_map('dirname', array_keys($modes))));
check(array_unique(array_map(function ($folder) {
    return fileperms($folder) & 0777;
}, $folders)) === [0700], 'in folders of mode 0700');
check(is_file("$dir/formdata/.htaccess") && strpos(file_get_contents("$dir/formdata/.htaccess"), 'Require all denied') !== false
    && is_file("$claims/.htaccess") && is_file("$claims/index.php"),
    'below the data folder\'s access rules, with the rules and the refusing index of their own');
foreach (array_keys($modes) as $path) {
    $name = substr($path, strlen($dir) + 1);
    [$status, , $body] = http_get($port, $name);
    check($status === 404 && $body === '', "a claim asked for by its name shows nothing ($status)");
    $text = file_get_contents($path);
    check(strpos($text, FM_SubmissionOnce::GUARD) === 0 && strpos(substr($text, strlen(FM_SubmissionOnce::GUARD)), '<') === false,
        'a claim starts with the guard that answers 404, and what follows it holds no tag a server could run');
}
[$status] = http_get($port, 'formdata/submitted/');
check($status === 403, 'the claims folder refuses a listing');
stop_server($server);

// Old claims go with any request of the form, once their time is over
// and the last removal is a minute old: a page view is enough.
foreach (array_keys($modes) as $path) {
    touch($path, time() - FM_SubmissionOnce::KEEP_SECONDS - 5);
}
touch("$claims/last-sweep.txt", time() - 61);
run_request($script, 'GET');
check(claim_files($claims) === [] && glob("$claims/*", GLOB_ONLYDIR) === [], 'a page view removes the old claims and their folders');
remove_tree($dir);

// ---- without a writable data folder the claims go to the temporary folder, as closed ----
$temp = make_temp_dir('bvn_claims_tmp_');
putenv("TMPDIR=$temp");
$dir = make_temp_dir('bvn_claims_fallback_');
$script = order_form($dir, $lib, []);
file_put_contents("$dir/formdata", 'not a folder');
[, , $page] = run_request($script, 'GET');
[$idVar, $idValue] = form_id_pair($page);
$post = ['bvn_form_submitted' => 'yes', $idVar => $idValue, '{TRAP_INPUT}' => '', 'name' => 'Dee',
         'email' => 'dee@example.com', 'size' => 'S', 'bvn_submission_key' => submission_key($page)];
run_request($script, 'POST', [], $post, $mail);
run_request($script, 'POST', [], $post, $mail);
check(count(bvn_stored_mails($mailDir)) === 1, 'the same post twice is one mail without a data folder too');
$fallback = glob("$temp/bvn-*-submitted");
check(count($fallback) === 1 && (fileperms($fallback[0]) & 0777) === 0700, 'the claims folder in the temporary folder is 0700');
$modes = count($fallback) === 1 ? claim_files($fallback[0]) : [];
check(count($modes) === 1 && array_values($modes) === [0600] && (fileperms(dirname(array_keys($modes)[0])) & 0777) === 0700,
    'its claim is a file of mode 0600 in a folder of mode 0700');
// A folder planted in its place by a link is not used; the submission goes on.
remove_tree($fallback[0]);
$elsewhere = make_temp_dir('bvn_claims_planted_');
symlink($elsewhere, $fallback[0]);
[, , $page] = run_request($script, 'GET');
$answer = run_request($script, 'POST', [], ['bvn_submission_key' => submission_key($page)] + $post, $mail)[2];
check(thanks_of($answer) === 'Thank you, Dee.' && count(bvn_stored_mails($mailDir)) === 1, 'with a link in its place the submission goes');
check(glob("$elsewhere/*") === [], 'and nothing is written where the link leads');
putenv('TMPDIR');
unlink($fallback[0]);
remove_tree($elsewhere);
remove_tree($dir);
remove_tree($temp);

// ---- what one visitor leaves is bounded; the clean-up's cost is not the claims' number ----
// The claims' folder seen through a stream wrapper that counts the
// directory listings and the looks at files (stats and opens).
final class CountedFiles
{
    const SCHEME = 'counted://';
    public static $listings = 0;
    public static $looks = 0;
    public static $removals = 0;
    public $context;
    private $handle;

    private static function Real($url)
    {
        return substr($url, strlen(self::SCHEME));
    }

    public static function Reset()
    {
        self::$listings = 0;
        self::$looks = 0;
        self::$removals = 0;
    }

    public function dir_opendir($url, $options)
    {
        self::$listings++;
        $this->handle = @opendir(self::Real($url));
        return $this->handle !== false;
    }

    public function dir_readdir()
    {
        return readdir($this->handle);
    }

    public function dir_rewinddir()
    {
        rewinddir($this->handle);
        return true;
    }

    public function dir_closedir()
    {
        closedir($this->handle);
        return true;
    }

    public function url_stat($url, $flags)
    {
        self::$looks++;
        clearstatcache();
        return ($flags & STREAM_URL_STAT_LINK) ? @lstat(self::Real($url)) : @stat(self::Real($url));
    }

    public function mkdir($url, $mode, $options)
    {
        return @mkdir(self::Real($url), $mode, ($options & STREAM_MKDIR_RECURSIVE) !== 0);
    }

    public function rmdir($url, $options)
    {
        return @rmdir(self::Real($url));
    }

    public function unlink($url)
    {
        self::$removals++;
        return @unlink(self::Real($url));
    }

    public function stream_open($url, $mode, $options, &$opened)
    {
        self::$looks++;
        $this->handle = @fopen(self::Real($url), $mode);
        return $this->handle !== false;
    }

    public function stream_read($count)
    {
        return fread($this->handle, $count);
    }

    public function stream_write($data)
    {
        return fwrite($this->handle, $data);
    }

    public function stream_eof()
    {
        return feof($this->handle);
    }

    public function stream_flush()
    {
        return fflush($this->handle);
    }

    public function stream_close()
    {
        fclose($this->handle);
    }

    public function stream_stat()
    {
        return fstat($this->handle);
    }

    public function stream_lock($operation)
    {
        return flock($this->handle, $operation);
    }

    public function stream_truncate($size)
    {
        return ftruncate($this->handle, $size);
    }

    public function stream_seek($offset, $whence)
    {
        return fseek($this->handle, $offset, $whence) === 0;
    }

    public function stream_tell()
    {
        return ftell($this->handle);
    }

    public function stream_set_option($option, $arg1, $arg2)
    {
        return false;
    }

    public function stream_metadata($url, $option, $value)
    {
        if ($option === STREAM_META_ACCESS) {
            return chmod(self::Real($url), $value);
        }
        if ($option === STREAM_META_TOUCH) {
            return touch(self::Real($url), $value[0] ?? time(), $value[1] ?? time());
        }
        return false;
    }
}
stream_wrapper_register('counted', 'CountedFiles');

$data = make_temp_dir('bvn_claims_count_');
$claims = "$data/submitted";
// One claim of one visitor: a post by a browser string of its own.
$submit = function ($visitor, $value) use ($data) {
    $_SERVER['REMOTE_ADDR'] = '203.0.113.7';
    $_SERVER['HTTP_USER_AGENT'] = $visitor;
    $_POST = ['name' => $value, FM_SubmissionOnce::FIELD => str_repeat('a', 32)];
    $_FILES = [];
    $once = new FM_SubmissionOnce(CountedFiles::SCHEME . $data, 'order');
    $once->RemoveOld();
    ob_start();
    $replayed = $once->Replay(str_repeat('a', 32));
    if (!$replayed && $once->Claim(str_repeat('a', 32))) {
        $once->Finish(200, ['Content-Type: text/html'], "<p>$value</p>", bin2hex(random_bytes(16)));
    }
    return [$replayed, ob_get_clean()];
};
// A visitor who sends 30 different posts keeps only the last 20 claims;
// the last post still gets its page again.
for ($i = 1; $i <= 30; $i++) {
    $submit('Busy/1.0', "post $i");
}
$busy = glob("$claims/*", GLOB_ONLYDIR);
check(count($busy) === 1 && count(claim_files($claims)) === FM_SubmissionOnce::PER_VISITOR,
    'one visitor leaves at most ' . FM_SubmissionOnce::PER_VISITOR . ' claims: ' . count(claim_files($claims)));
check($submit('Busy/1.0', 'post 30') === [true, '<p>post 30</p>'], 'the latest post is answered again');
// Many claims of many visitors, half of them past their time.
$old = time() - FM_SubmissionOnce::KEEP_SECONDS - 60;
$visitors = 150;
for ($v = 0; $v < $visitors; $v++) {
    $folder = "$claims/" . substr(hash('sha256', "visitor $v"), 0, 32);
    mkdir($folder, 0700);
    for ($c = 0; $c < 10; $c++) {
        $path = "$folder/" . hash('sha256', "claim $v $c") . '.php';
        file_put_contents($path, FM_SubmissionOnce::GUARD);
        touch($path, $c % 2 ? $old : time() - 30);
    }
}
$before = count(claim_files($claims));
// Until the last removal is a minute old, a submission looks only at its
// visitor's own claims, and a new visitor at the other visitors' folders.
CountedFiles::Reset();
$submit('New/1.0', 'first');
$costs = ['first of a visitor' => [CountedFiles::$listings, CountedFiles::$looks]];
CountedFiles::Reset();
$submit('Busy/1.0', 'post 31');
$costs['of a visitor with ' . FM_SubmissionOnce::PER_VISITOR . ' claims'] = [CountedFiles::$listings, CountedFiles::$looks];
check($costs['first of a visitor'][0] <= 2 && $costs['first of a visitor'][1] <= FM_SubmissionOnce::MAX_VISITORS + 20
    && $costs['of a visitor with 20 claims'][0] <= 1 && $costs['of a visitor with 20 claims'][1] <= 3 * FM_SubmissionOnce::PER_VISITOR + 20,
    "beside $before claims a submission lists at most its visitor's folder and the visitors' (listings, looks): " . json_encode($costs));
check(count(claim_files($claims)) === $before + 1, 'and no other visitor\'s claim was touched');
// A minute after the last removal, the old claims go, a bounded number in
// each request: the next request goes on at once where the last stopped ...
touch("$claims/last-sweep.txt", time() - 61);
$removed = [];
$work = [];
for ($request = 0; $request < 50 && count(claim_files($claims)) > $before + 1 - $visitors * 5; $request++) {
    CountedFiles::Reset();
    (new FM_SubmissionOnce(CountedFiles::SCHEME . $data, 'order'))->RemoveOld();
    $removed[] = CountedFiles::$removals;
    $work[] = CountedFiles::$listings + CountedFiles::$looks;
}
$bound = FM_SubmissionOnce::SWEEP_BATCH + FM_SubmissionOnce::PER_VISITOR;
check(count($removed) > 1 && max($removed) <= $bound && max($work) <= 3 * $bound,
    "each request removes at most $bound old claims and does a bounded amount of work (removed, work): "
    . json_encode([$removed, $work]));
check(count(claim_files($claims)) === $before + 1 - $visitors * 5, 'the old claims go, the others stay: ' . count(claim_files($claims)));
// ... and once they are all gone, the next ones within the minute list nothing.
CountedFiles::Reset();
for ($i = 0; $i < 5; $i++) {
    (new FM_SubmissionOnce(CountedFiles::SCHEME . $data, 'order'))->RemoveOld();
}
check(CountedFiles::$listings <= 2 && CountedFiles::$removals === 0,
    'after the last old claim the next requests within the minute remove nothing: '
    . json_encode([CountedFiles::$listings, CountedFiles::$looks]));
CountedFiles::Reset();
for ($i = 0; $i < 5; $i++) {
    (new FM_SubmissionOnce(CountedFiles::SCHEME . $data, 'order'))->RemoveOld();
}
check(CountedFiles::$listings === 0 && CountedFiles::$looks <= 5 * 3, 'within the minute a request only looks at the data folder and the stamp: '
    . json_encode([CountedFiles::$listings, CountedFiles::$looks]));

// A flood of posts, each with a browser string of its own: the claims stay
// within MAX_VISITORS visitors, whatever their number.
for ($i = 0; $i < FM_SubmissionOnce::MAX_VISITORS + 60; $i++) {
    $submit("Flood/$i", "flood $i");
}
$folders = glob("$claims/*", GLOB_ONLYDIR);
check(count($folders) <= FM_SubmissionOnce::MAX_VISITORS, 'a flood leaves at most ' . FM_SubmissionOnce::MAX_VISITORS
    . ' visitors\' claims: ' . count($folders));
check($submit('Flood/' . (FM_SubmissionOnce::MAX_VISITORS + 59), 'flood ' . (FM_SubmissionOnce::MAX_VISITORS + 59))[0],
    'the latest post of the flood is still answered again');
// A final page too large to keep: the claim stays small, and the same post
// again is told that it was received.
$_SERVER['HTTP_USER_AGENT'] = 'Large/1.0';
$_POST = ['name' => 'large', FM_SubmissionOnce::FIELD => str_repeat('b', 32)];
$once = new FM_SubmissionOnce($data, 'order');
check($once->Claim(str_repeat('b', 32)), 'the large page\'s post is claimed');
$once->Finish(200, ['Content-Type: text/html'], '<p>' . str_repeat('x', 1 << 20) . '</p>', 'large');
$sizes = array_map('filesize', array_keys(claim_files($claims)));
check(max($sizes) <= FM_SubmissionOnce::MAX_CLAIM_BYTES, 'no claim is larger than ' . FM_SubmissionOnce::MAX_CLAIM_BYTES
    . ' bytes: ' . max($sizes));
ob_start();
$again = (new FM_SubmissionOnce($data, 'order'))->Replay(str_repeat('b', 32));
check($again && strpos(ob_get_clean(), 'Your submission has been received.') !== false,
    'the same post again is told it was received, not processed again');
remove_tree($data);

remove_tree($mailDir);
finish();

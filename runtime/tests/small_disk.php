<?php
// The processor on a real small file system (ext4 in a file over a loop
// device, mounted as the form data folder): with no room left, a post sent
// again is still processed once; with no free inode, the visitor is told
// that the submission cannot be taken, and nothing is sent; a data file at
// its size limit takes the row when no backup fits, and the log says why;
// an upload cut short by the full disk leaves nothing behind; a session
// that cannot be written is told before a page depends on it, and keeps
// what it held. Mounting
// needs root: without it the test is skipped.

require __DIR__ . '/processor_common.php';

const SKIPPED = 77;

if (!function_exists('posix_geteuid') || posix_geteuid() !== 0) {
    echo "skipped: mounting a small file system needs root\n";
    exit(SKIPPED);
}

// Mounts a new ext4 file system of $kb kilobytes and $inodes inodes at
// $dir, $reserved percent of its blocks kept back for the accounts $options
// name (none by default); unmounted when the test ends.
function mount_small_fs($dir, $kb, $inodes, $reserved = 0, $options = '')
{
    @mkdir($dir, 0700, true);
    $image = $dir . '.img';
    $command = 'truncate -s ' . (int)$kb . 'K ' . escapeshellarg($image) . ' && mkfs.ext4 -q -F -m ' . (int)$reserved
        . ' -N ' . (int)$inodes . ' ' . escapeshellarg($image) . ' && mount -o loop' . ($options === '' ? '' : ',' . $options)
        . ' ' . escapeshellarg($image) . ' ' . escapeshellarg($dir);
    exec($command . ' 2>&1', $output, $status);
    if ($status !== 0) {
        echo 'skipped: no small file system could be mounted: ' . implode(' ', $output) . "\n";
        exit(SKIPPED);
    }
    register_shutdown_function(function () use ($dir, $image) {
        exec('umount ' . escapeshellarg($dir) . ' 2>&1');
        @unlink($image);
    });
    remove_tree("$dir/lost+found");
}

// Fills every free block of the file system of $dir with the file
// "$dir/filler", then gives $keep bytes back.
function fill_blocks($dir, $keep = 0)
{
    $handle = fopen("$dir/filler", 'ab');
    $chunk = str_repeat('f', 1024);
    while (@fwrite($handle, $chunk) === 1024 && fflush($handle)) {
    }
    fclose($handle);
    clearstatcache();
    if ($keep > 0) {
        $size = filesize("$dir/filler");
        $handle = fopen("$dir/filler", 'r+');
        ftruncate($handle, max(0, $size - $keep));
        fclose($handle);
    }
    clearstatcache();
    return (int)disk_free_space($dir);
}

// Takes every free inode of the file system of $dir with empty files.
function fill_inodes($dir)
{
    @mkdir("$dir/inodes");
    for ($i = 0; @touch("$dir/inodes/$i"); $i++) {
    }
    return $i;
}

function data_rows($dir)
{
    $lines = @file("$dir/formdata/order.csv", FILE_IGNORE_NEW_LINES);
    return array_map('str_getcsv', $lines === false ? [] : $lines);
}

function thanks_of($page)
{
    return preg_match("/<p id='thanks'>([^<]*)<\/p>/", $page, $m) ? $m[1] : '';
}

$lib = build_library(array_merge(['formdata-csvmaker.inc', 'file-upload-handler.inc', 'autoresponse-sender.inc', 'confirmpage.inc'],
    library_order()));
$mailDir = make_temp_dir('bvn_disk_mails_');

// The order page and the post of an order from it.
$orderPost = function ($script, $name) {
    [, , $page] = run_request($script, 'GET');
    [$idVar, $idValue] = form_id_pair($page);
    return ['bvn_form_submitted' => 'yes', $idVar => $idValue, '{TRAP_INPUT}' => '', 'name' => $name,
            'email' => 'eve@example.com', 'size' => 'S', 'bvn_submission_key' => submission_key($page)];
};

// ---- no room for the visitor's claim folder: one order and three resends, processed once ----
$dir = make_temp_dir('bvn_disk_full_');
$script = order_form($dir, $lib, ['autoresponse' => true]);
mount_small_fs("$dir/formdata", 2048, 128);
// An earlier visitor's order made the claims folder.
run_request($script, 'POST', [], $orderPost($script, 'Ann'), ['mail_dir' => $mailDir, 'remote_addr' => '198.51.100.7']);
bvn_stored_mails($mailDir);
check(is_dir("$dir/formdata/submitted"), 'the claims folder is there before the disk fills');
$order = $orderPost($script, 'Eve');
fill_blocks("$dir/formdata");
check(!@mkdir("$dir/formdata/submitted/probe"), 'the full disk has no room for a new folder');
$answers = [];
foreach (['order', 'resend', 'second resend', 'third resend'] as $what) {
    $answers[$what] = run_request($script, 'POST', [], $order, ['mail_dir' => $mailDir]);
}
check(thanks_of($answers['order'][2]) === 'Thank you, Eve.', 'the order gets its thank-you page');
foreach (['resend', 'second resend', 'third resend'] as $what) {
    check(strpos($answers[$what][2], 'It was sent only once') !== false, "the $what is told its submission was received");
}
$sent = bvn_stored_mails($mailDir);
check(count($sent) === 2, 'one mail to the owner and one auto-response for the four posts: ' . count($sent));

// ---- no free inode: nothing can be written, the visitor is told, nothing is sent ----
$dir = make_temp_dir('bvn_disk_inodes_');
$script = order_form($dir, $lib, ['autoresponse' => true, 'datafile' => true]);
mount_small_fs("$dir/formdata", 2048, 64);
$order = $orderPost($script, 'Ida');
check(fill_inodes("$dir/formdata") > 0 && !@touch("$dir/formdata/probe"), 'no inode is left');
foreach (['order', 'resend'] as $what) {
    [$status, , $page] = run_request($script, 'POST', [], $order, ['mail_dir' => $mailDir]);
    check($status === 503 && strpos($page, 'Sorry, your submission cannot be taken now: the server has no room to keep it. '
        . 'Nothing was sent. Please try again later.') !== false && thanks_of($page) === '',
        "the $what is told the submission cannot be taken now: $status");
    check(strpos($page, "value='Ida'") !== false, "the $what gets the page back with the values");
}
check(bvn_stored_mails($mailDir) === [], 'no mail is sent');

// ---- a data file at its size limit with less room than a backup needs ----
$dir = make_temp_dir('bvn_disk_rotation_');
$script = order_form($dir, $lib, ['datafile' => true, 'datafile_limit_kb' => 128, 'logging' => true]);
mount_small_fs("$dir/formdata", 2048, 128);
$order = $orderPost($script, 'Row 0');
$rows = "name,email,size\n";
for ($i = 1; strlen($rows) < 128 * 1024 - 200; $i++) {
    $rows .= "Earlier $i,earlier@example.com,L\n";
}
file_put_contents("$dir/formdata/order.csv", $rows);
// Room for the rows, the log and the pages kept against resends.
$free = fill_blocks("$dir/formdata", 48 * 1024);
check($free > 40 * 1024 && $free < strlen($rows), "less room than the data file holds ($free bytes free)");
$kept = 0;
for ($n = 1; $n <= 8; $n++) {
    $answer = run_request($script, 'POST', [], $orderPost($script, "Order $n"), ['mail_dir' => $mailDir]);
    $kept += thanks_of($answer[2]) === "Thank you, Order $n." ? 1 : 0;
}
$names = array_column(array_slice(data_rows($dir), 1), 0);
check($kept === 8 && array_slice($names, -8) === ['Order 1', 'Order 2', 'Order 3', 'Order 4', 'Order 5', 'Order 6',
    'Order 7', 'Order 8'], 'every order past the limit is a row of the data file: ' . json_encode(array_slice($names, -9)));
check(glob("$dir/formdata/order-*.csv") === [], 'no backup could be made');
check(count(lines_matching(log_lines($dir), '/\[error\] The data file reached its size limit but could not be backed up '
    . '\(.*bytes free for a backup of \d+ bytes\); the submission was added to it/')) >= 1,
    'the log says why the backup waits: ' . json_encode(array_slice(log_lines($dir), -3)));
unlink("$dir/formdata/filler");
run_request($script, 'POST', [], $orderPost($script, 'With room'), ['mail_dir' => $mailDir]);
$backups = glob("$dir/formdata/order-*.csv");
check(count($backups) === 1 && strpos(file_get_contents($backups[0]), "\n\"Order 8\",") !== false
    && array_column(array_slice(data_rows($dir), 1), 0) === ['With room'],
    'with room again the backup is made and holds the postponed rows: ' . json_encode($backups));
bvn_stored_mails($mailDir);

// ---- the room a backup finds where blocks are kept back for the processor's account ----
// The system tells no room to every account (its blocks kept back for the
// processor's group), yet the processor may write 48 KB more: the log gives
// the room the backup found, not the 0 the system told.
$dir = make_temp_dir('bvn_disk_kept_blocks_');
$script = order_form($dir, $lib, ['datafile' => true, 'datafile_limit_kb' => 128, 'logging' => true]);
mount_small_fs("$dir/formdata", 2048, 128, 10, 'resgid=' . posix_getegid());
$order = $orderPost($script, 'Row 0');
file_put_contents("$dir/formdata/order.csv", $rows);
fill_blocks("$dir/formdata", 48 * 1024);
clearstatcache();
check((int)disk_free_space("$dir/formdata") === 0, 'the system tells no room for other accounts');
$pattern = '/could not be backed up \\(the disk has no room for it: (\\d+) bytes free/';
for ($n = 1; $n <= 8 && !lines_matching(log_lines($dir), $pattern); $n++) {
    run_request($script, 'POST', [], $orderPost($script, "Order $n"), ['mail_dir' => $mailDir]);
}
$told = lines_matching(log_lines($dir), $pattern);
check(count($told) === 1 && preg_match('/: (\\d+) bytes free/', $told[0], $m) && $m[1] >= 32 * 1024 && $m[1] <= 48 * 1024,
      'the log gives the room the backup found: ' . json_encode(array_slice(log_lines($dir), -2)));
check(glob("$dir/formdata/order-*.csv") === [], 'the cut backup is gone');
bvn_stored_mails($mailDir);

// ---- the visitors' sessions on a full disk ----
// A confirmation page whose session cannot be written is not shown: the
// visitor gets the page back with her values and the reason, the session
// keeps the submission another tab was confirming, and with room again
// both go through.
$dir = make_temp_dir('bvn_disk_sessions_');
$script = order_form($dir, $lib, ['datafile' => true]);
file_put_contents($script, str_replace('$tupage =', "\$confirmpage = new FM_ConfirmPage('<h2>Check</h2><p>%name%</p>%_bvn_confirm_button_%');\n"
    . "\$confirmpage->SetButtonCode(\"<input type='submit' name='bvn_confirm' value='Confirmed'/>\", '', '');\n"
    . "\$formproc_obj->addModule(\$confirmpage);\n\$tupage =", file_get_contents($script)));
$sessions = "$dir/sessions";
mount_small_fs($sessions, 2048, 64);
$visitor = ['session_dir' => $sessions, 'session_id' => 'bvndisksessions' . bin2hex(random_bytes(4)), 'mail_dir' => $mailDir];
$tab = function () use ($script, $visitor, $orderPost) {
    $post = $orderPost($script, '');
    [, , $page] = run_request($script, 'GET', [], [], $visitor);
    return ['bvn_form_copy' => form_copy($page), 'bvn_submission_key' => submission_key($page)] + $post;
};
$confirmOf = function ($page, $tab) {
    return ['bvn_form_submitted' => 'yes', 'bvn_confirm' => 'Confirmed', 'bvn_form_copy' => form_copy($page),
            'bvn_submission_key' => submission_key($page)] + array_intersect_key($tab, array_flip(preg_grep('/^bvn_fid_/', array_keys($tab))));
};
$first = $tab();
[, , $page] = run_request($script, 'POST', [], ['name' => 'Kept'] + $first, $visitor);
check(strpos($page, '<p>Kept</p>') !== false, 'a first tab shows its confirmation page');
$firstConfirm = $confirmOf($page, $first);
$long = str_repeat('Long comment. ', 1500);
$second = $tab();
fill_blocks($sessions, 4096);
[$status, , $page] = run_request($script, 'POST', [], ['name' => $long] + $second, $visitor);
check($status === 503 && strpos($page, 'Sorry, the server has no room now to keep what you entered from one step to the '
    . 'next: this page was not taken, and nothing was sent. Please try again later.') !== false
    && strpos($page, "value='$long'") !== false && strpos($page, 'Confirmed') === false,
    "a confirmation page that the session cannot keep is not shown: the page comes back with the values and why ($status)");
unlink("$sessions/filler");
[, , $page] = run_request($script, 'POST', [], $firstConfirm, $visitor);
check(thanks_of($page) === 'Thank you, Kept.', 'the submission the session kept before is confirmed: ' . thanks_of($page));
[, , $page] = run_request($script, 'POST', [], ['name' => $long] + $second, $visitor);
[, , $page] = run_request($script, 'POST', [], $confirmOf($page, $second), $visitor);
check(thanks_of($page) === "Thank you, $long.", 'with room again the long submission is confirmed');
check(array_column(array_slice(data_rows($dir), 1), 0) === ['Kept', $long] && count(bvn_stored_mails($mailDir)) === 2,
    'each is kept once');

// ---- an upload cut short by the full disk ----
$dir = make_temp_dir('bvn_disk_upload_');
$script = order_form($dir, $lib, ['uploads' => true, 'datafile' => true]);
mount_small_fs("$dir/formdata", 2048, 128);
[$server, $port] = serve_folder($dir);
[, , $page] = http_get($port, 'order.php');
[$idVar, $idValue] = form_id_pair($page);
$fields = ['bvn_form_submitted' => 'yes', $idVar => $idValue, '{TRAP_INPUT}' => '', 'email' => 'a@example.com', 'size' => 'S'];
@mkdir("$dir/formdata/uploads/pending", 0755, true);
fill_blocks("$dir/formdata", 40 * 1024);
[, , $answer] = http_get($port, 'order.php', ['Content-Type: multipart/form-data; boundary=b0undary'],
    multipart(['name' => 'Cy', 'bvn_submission_key' => submission_key($page)] + $fields,
              ['photo' => ['scan.pdf', str_repeat('p', 100 * 1024)]]));
check(thanks_of($answer) === '' && strpos($answer, 'The file could not be uploaded') !== false,
    'the visitor is told the file could not be uploaded');
clearstatcache();
check(array_diff(scandir("$dir/formdata/uploads/pending"), ['.', '..', '.htaccess', 'index.html', 'index.php']) === [],
    'no cut copy is left in the pending folder: ' . json_encode(scandir("$dir/formdata/uploads/pending")));
[, , $page] = http_get($port, 'order.php');
[, , $answer] = http_get($port, 'order.php', [], http_build_query(['name' => 'Dee', 'bvn_submission_key' => submission_key($page)] + $fields));
check(thanks_of($answer) === 'Thank you, Dee.' && array_column(array_slice(data_rows($dir), 1), 0) === ['Dee'],
    'the next order is a row of the data file: ' . json_encode(data_rows($dir)));
stop_server($server);

finish();

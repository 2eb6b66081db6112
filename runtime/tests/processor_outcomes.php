<?php
// What the visitor and the form's log get when a step of a submission fails
// or a request is out of the ordinary, through the real processor: a
// submission no step kept comes back to the visitor with the values, one a
// step kept ends with the thank-you page and a logged failure, the log
// tells each submission's steps when logging is on, an oversized post keeps
// the form with a message, and the pages leave no field placeholder behind.

require __DIR__ . '/processor_common.php';

$lib = build_library(array_merge(['formdata-csvmaker.inc', 'file-upload-handler.inc', 'bvn_PayPalHandler.inc',
                                  'autoresponse-sender.inc'],
                                 library_order()));
$sessions = make_temp_dir('bvn_proc_out_sess_');
$mailDir = make_temp_dir('bvn_proc_out_mails_');

$failingMail = ['sendmail' => '/bin/false'];

// ---- a mail-only form whose mail fails: the visitor is asked to try again ----
$dir = make_temp_dir('bvn_proc_out_mailonly_');
$script = order_form($dir, $lib, []);
$sess = ['session_dir' => $sessions, 'session_id' => 'bvnoutlost' . bin2hex(random_bytes(4))];
[, , $page] = run_request($script, 'GET', [], [], $sess);
[$idVar, $idValue] = form_id_pair($page);
$post = ['bvn_form_submitted' => 'yes', $idVar => $idValue, '{TRAP_INPUT}' => '', 'name' => 'Ada & Co',
         'email' => 'ada@example.com', 'size' => 'L'];
[$status, , $page] = run_request($script, 'POST', [], $post, $sess + $failingMail);
check($status === 503 && strpos($page, 'Thank you') === false, 'a submission no step kept gets no thank-you (503)');
check(strpos($page, "class='error_strings'>Sorry, your submission could not be completed. Please try again later.</div>") !== false,
    'the page says the submission could not be completed and to try again later');
check(strpos($page, "<form id='order'") !== false && strpos($page, "value='Ada &amp; Co'") !== false
    && strpos($page, "<option value='L' selected='selected'>") !== false, 'the form comes back with the values');
$log = log_lines($dir);
check(count(lines_matching($log, '/^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d \[error\] The form mail to owner@example\.com was not sent$/')) === 1,
    'the failed mail is in the form\'s log, though logging is off');
check(count(lines_matching($log, '/\[error\] The submission was lost: no step kept it/')) === 1, 'so is the lost submission');
check(!lines_matching($log, '/\[info\]/'), 'without logging only errors are written');
// The log tells a failure by the submission's id, never by what the visitor
// typed (the subject holds the name).
check(count(lines_matching($log, '/\[error\] A mail of submission [0-9a-f]{32} could not be sent: /')) === 1,
    'the failed mail is logged by the submission\'s id: ' . json_encode($log));
check(!lines_matching($log, '/Ada|Order from/'), 'no value of the submission is in the log');
// The values wait in the session: posted again once mail works, the submission goes through.
[$status, , $page] = run_request($script, 'POST', [], $post, $sess + ['mail_dir' => $mailDir]);
$mails = bvn_stored_mails($mailDir);
check($status === 200 && strpos($page, "<p id='thanks'>Thank you, Ada &amp; Co.</p>") !== false && count($mails) === 1,
    'submitted again, the form mail goes and the thank-you page follows');
remove_tree($dir);

// ---- the auto-response's failure names the submission, not the visitor's address ----
$dir = make_temp_dir('bvn_proc_out_auto_');
$script = order_form($dir, $lib, ['datafile' => true, 'autoresponse' => true, 'logging' => true]);
[$status, , $page] = run_request($script, 'POST', [], $post, $failingMail);
$log = log_lines($dir);
check($status === 200 && count(lines_matching($log, '/\[error\] The auto-response of submission [0-9a-f]{32} was not sent$/')) === 1,
    'the failed auto-response is logged by the submission\'s id: ' . json_encode($log));
check(!lines_matching($log, '/ada@example\.com|Ada/'), 'neither the visitor\'s address nor name is in the log');
remove_tree($dir);

// ---- with a data file the thank-you page stands and the log holds the failure ----
$dir = make_temp_dir('bvn_proc_out_kept_');
$script = order_form($dir, $lib, ['datafile' => true]);
[$status, , $page] = run_request($script, 'POST', [], $post, $failingMail);
check($status === 200 && strpos($page, "<p id='thanks'>Thank you, Ada &amp; Co.</p>") !== false,
    'a submission the data file kept ends with the thank-you page');
$rows = array_map('str_getcsv', file("$dir/formdata/order.csv", FILE_IGNORE_NEW_LINES));
check($rows === [['name', 'email', 'size'], ['Ada & Co', 'ada@example.com', 'L']], 'the row is in the data file');
check(count(lines_matching(log_lines($dir), '/\[error\] The form mail to owner@example\.com was not sent$/')) === 1
    && !lines_matching(log_lines($dir), '/lost/'), 'the log holds the failed mail, not a lost submission');
remove_tree($dir);

// ---- a failed mail's line gives mail()'s own failure, and no server path ----
// Looking for a kept final page of the post (it carries its page's key)
// leaves a failed file opening behind as PHP's last error.
$dir = make_temp_dir('bvn_proc_out_reason_');
$script = order_form($dir, $lib, ['datafile' => true]);
[, , $page] = run_request($script, 'GET');
run_request($script, 'POST', [], $post + ['bvn_submission_key' => submission_key($page)], $failingMail);
$failed = lines_matching(log_lines($dir), '/could not be sent/');
check(count($failed) === 1 && preg_match('/\[error\] A mail of submission [0-9a-f]{32} could not be sent: mail\(\) failed$/', $failed[0]) === 1,
    'the failed mail\'s line gives the transport\'s failure: ' . json_encode($failed));
check(!lines_matching(log_lines($dir), '#' . preg_quote(sys_get_temp_dir(), '#') . '|' . preg_quote($dir, '#') . '#'),
    'no line of the log names a server path');
remove_tree($dir);

// ---- with logging on, each submission's steps are logged ----
$dir = make_temp_dir('bvn_proc_out_logging_');
$script = order_form($dir, $lib, ['datafile' => true, 'logging' => true]);
run_request($script, 'POST', [], $post, ['mail_dir' => $mailDir]);
bvn_stored_mails($mailDir);
run_request($script, 'POST', [], ['name' => 'Bo'] + $post, $failingMail);
$log = log_lines($dir);
$steps = array_map(function ($line) {
    return preg_replace('/^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d /', '', $line);
}, lines_matching($log, '/received from|sent|saved|lost/'));
check(count($log) > 0 && count($log) === count(lines_matching($log, '/^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d \[(info|error)\] /')),
    'every log line starts with its time and level');
check(preg_match('/^\[info\] Submission [0-9a-f]{32} received from 198\.51\.100\.20$/', $steps[0] ?? '') === 1
    && array_slice($steps, 1, 2) === ['[info] Form mail sent to owner@example.com',
                                      '[info] Submission saved to the data file order.csv']
    && preg_match('/^\[info\] Submission ([0-9a-f]{32}) received/', $steps[3] ?? '', $second) === 1
    && array_slice($steps, 4) === ["[error] A mail of submission {$second[1]} could not be sent: mail() failed",
                                   '[error] The form mail to owner@example.com was not sent',
                                   '[info] Submission saved to the data file order.csv'],
    'the log tells each submission and the result of each step: ' . json_encode($steps));
remove_tree($dir);

// ---- a post beyond post_max_size keeps the form and says why ----
// The visitor learns that what was typed is gone; the files are blamed only
// when the page said some were attached (its script adds bvn_files=1).
$lost = '/Your submission was too large to be accepted \(the server takes at most \d+ [KMG]B\), and what you typed could not be kept\. /';
$cases = [
    'without file fields' => [[], [], 'Please fill in the form again, with shorter texts, and submit it.'],
    'with file fields, none attached' => [['uploads' => true], [], 'Please fill in the form again, with shorter texts, and submit it.'],
    'with files attached' => [['uploads' => true], ['bvn_files' => '1'],
                              'The attached files are the likely cause: please fill in the form again and attach smaller files.'],
];
foreach ($cases as $what => [$options, $get, $advice]) {
    $dir = make_temp_dir('bvn_proc_out_large_');
    $script = order_form($dir, $lib, $options);
    $sess = ['session_dir' => $sessions, 'session_id' => 'bvnoutlarge' . bin2hex(random_bytes(4)), 'mail_dir' => $mailDir];
    run_request($script, 'GET', [], [], $sess);
    // PHP leaves $_POST empty when the body is beyond its limit (8 MB here).
    [$status, , $page] = run_request($script, 'POST', $get, [], $sess + ['server' => ['CONTENT_LENGTH' => '9000000']]);
    check($status === 413 && preg_match($lost, $page) === 1 && strpos($page, $advice) !== false
        && strpos($page, "<form id='order'") !== false, "an oversized post ($what) shows the form with the message: "
        . (preg_match("/class='error_strings'>([^<]*)</", $page, $m) ? $m[1] : $page));
    check(bvn_stored_mails($mailDir) === [] && strpos($page, 'Thank you') === false, "nothing is processed ($what)");
    remove_tree($dir);
}

// A post PHP does not read as form fields (text/plain, JSON) is no
// submission and no oversized post: the form is shown, nothing is logged.
foreach (['text/plain', 'application/json'] as $type) {
    $dir = make_temp_dir('bvn_proc_out_unparsed_');
    $script = order_form($dir, $lib, ['uploads' => true]);
    [$status, , $page] = run_request($script, 'POST', [], [],
        ['server' => ['CONTENT_LENGTH' => '133', 'CONTENT_TYPE' => $type]]);
    check($status === 200 && strpos($page, "<form id='order'") !== false && strpos($page, 'too large to be accepted') === false,
        "a $type post shows the form without a message");
    check(log_lines($dir) === [], "a $type post logs nothing: " . json_encode(log_lines($dir)));
    remove_tree($dir);
}

// The upload widget's file beyond the limit gets the size message, not a
// security refusal: a dropped body carries no form id to check.
$dir = make_temp_dir('bvn_proc_out_widget_');
$script = order_form($dir, $lib, ['uploads' => true]);
$sess = ['session_dir' => $sessions, 'session_id' => 'bvnoutwidget' . bin2hex(random_bytes(4))];
run_request($script, 'GET', [], [], $sess);
[$status, , $answer] = run_request($script, 'POST', ['bvn_file_upload' => 'photo'], [],
    $sess + ['server' => ['CONTENT_LENGTH' => '9000000', 'CONTENT_TYPE' => 'multipart/form-data; boundary=x']]);
check($status === 200 && preg_match('/^The file size should be less than \d+ [KMG]B$/',
                                     json_decode($answer, true)['files'][0]['error'] ?? '') === 1,
    'the widget answers a dropped body with the server\'s size limit: ' . $status . ' ' . $answer);
check(!lines_matching(log_lines($dir), '/refused/'), 'and logs no refusal');
remove_tree($dir);

// The same through a real server whose limit the post passes.
$dir = make_temp_dir('bvn_proc_out_large_');
$script = order_form($dir, $lib, ['uploads' => true]);
[$server, $port] = serve_folder($dir, ['post_max_size=1K']);
[, , $page] = http_get($port, 'order.php');
check(strpos($page, "<form id='order'") !== false && strpos($page, 'The attached files are too large') === false,
    'a page without file fields gets no limit check');
$template = "$dir/templ/order_form_page_0.txt";
file_put_contents($template, str_replace("<input type='submit'", "<input type='file' name='photo'/><input type='submit'",
                                         file_get_contents($template)));
[$status, , $page] = http_get($port, 'order.php', [], http_build_query(['comments' => str_repeat('x', 2000)] + $post));
check($status === 413 && strpos($page, 'Your submission was too large to be accepted (the server takes at most 1 KB), and what you '
    . 'typed could not be kept. Please fill in the form again, with shorter texts') !== false,
    'a post beyond a real server\'s post_max_size shows the message');
// The page tells its script the server's limit in bytes.
[$status, , $page] = http_get($port, 'order.php');
check($status === 200 && strpos($page, '(1024, "The attached files are too large to be sent: the server takes at most 1 KB in all.') !== false,
    'the page with file fields carries the server\'s limit');
foreach (['text/plain' => "name=Ada\r\nemail=ada@example.com\r\n", 'application/json' => json_encode($post)] as $type => $body) {
    [$status, , $page] = http_get($port, 'order.php', ["Content-Type: $type"], $body);
    check($status === 200 && strpos($page, "<form id='order'") !== false && strpos($page, 'too large to be accepted') === false,
        "a real server shows the form for a $type post");
}
$widget = "--x\r\nContent-Disposition: form-data; name=\"bvn_upload_file\"; filename=\"big.pdf\"\r\n"
    . "Content-Type: application/pdf\r\n\r\n" . str_repeat('%', 3000) . "\r\n--x--\r\n";
[$status, , $answer] = http_get($port, 'order.php?bvn_file_upload=photo', ['Content-Type: multipart/form-data; boundary=x'], $widget);
check($status === 200 && strpos($answer, '"error":"The file size should be less than 1 KB"') !== false,
    'a real server\'s widget answers a file beyond the limit with the server\'s limit: ' . $answer);
check(count(log_lines($dir)) === 1
    && count(lines_matching(log_lines($dir), '/\[error\] A post of \d+ bytes was beyond the server\'s limit of 1K$/')) === 1,
    'only the oversized form post is in the log: ' . json_encode(log_lines($dir)));

// ---- the widget names the limit that refused a file ----
// The field takes files of up to 2 MB; the server takes 1 KB a file (or a
// post): a 5 KB file is refused by the server, and its limit is named. Under
// a server limit above the field's, the field's own message holds.
$widgetPost = function ($port, $bytes) {
    // As the page sends it: in the page's session, with its form id pair.
    [, $headers, $page] = http_get($port, 'order.php');
    [$idVar, $idValue] = form_id_pair($page);
    $cookie = explode(';', $headers['set-cookie'] ?? '')[0];
    $body = "--x\r\nContent-Disposition: form-data; name=\"$idVar\"\r\n\r\n$idValue\r\n"
        . "--x\r\nContent-Disposition: form-data; name=\"bvn_upload_file\"; filename=\"cv.pdf\"\r\n"
        . "Content-Type: application/pdf\r\n\r\n" . str_repeat('%', $bytes) . "\r\n--x--\r\n";
    [, , $answer] = http_get($port, 'order.php?bvn_file_upload=photo',
                             ['Content-Type: multipart/form-data; boundary=x', "Cookie: $cookie"], $body);
    return json_decode($answer, true)['files'][0]['error'] ?? $answer;
};
foreach ([['upload_max_filesize=1K'], ['post_max_size=1K']] as $ini) {
    $limitDir = make_temp_dir('bvn_proc_out_limit_');
    order_form($limitDir, $lib, ['uploads' => true, 'photo_max_kb' => 2048]);
    [$limitServer, $limitPort] = serve_folder($limitDir, $ini);
    $message = $widgetPost($limitPort, 5000);
    check($message === 'The file size should be less than 1 KB', "a 5 KB file under {$ini[0]}: $message");
    stop_server($limitServer);
    remove_tree($limitDir);
}
$limitDir = make_temp_dir('bvn_proc_out_limit_');
order_form($limitDir, $lib, ['uploads' => true, 'photo_max_kb' => 2]);
[$limitServer, $limitPort] = serve_folder($limitDir, ['upload_max_filesize=4K']);
$message = $widgetPost($limitPort, 5000);
check($message === 'The file size should be less than 2 KB', "the field's own limit below the server's: $message");
stop_server($limitServer);
remove_tree($limitDir);

// ---- the widget's file of an earlier submission is asked for again ----
// A page sent again after Back posts the handle of a file the first
// submission took: the visitor is asked to attach it again, and nothing is
// stored without it; the widget learns which files went, and only on that
// copy of the form: a new visit of the form is not told of them.
$sentDir = make_temp_dir('bvn_proc_out_sent_');
order_form($sentDir, $lib, ['uploads' => true, 'datafile' => true]);
putenv("BVN_MAIL_DIR=$mailDir");
[$sentServer, $sentPort] = serve_folder($sentDir, ['sendmail_path=' . PHP_BINARY . ' ' . __DIR__ . '/mail_store.php']);
[, $headers, $page] = http_get($sentPort, 'order.php');
[$idVar, $idValue] = form_id_pair($page);
$cookie = 'Cookie: ' . explode(';', $headers['set-cookie'] ?? '')[0];
$copy = form_copy($page);
check($copy !== '', 'the form page carries the key of its copy');
// The widget's upload of scan.pdf into "photo", as the page of that copy sends it; [handle, answer].
$widgetUpload = function ($port, $cookie, $idVar, $idValue, $copy, $content) {
    $body = "--x\r\nContent-Disposition: form-data; name=\"$idVar\"\r\n\r\n$idValue\r\n"
        . "--x\r\nContent-Disposition: form-data; name=\"bvn_form_copy\"\r\n\r\n$copy\r\n"
        . "--x\r\nContent-Disposition: form-data; name=\"bvn_upload_file\"; filename=\"scan.pdf\"\r\n"
        . "Content-Type: application/pdf\r\n\r\n$content\r\n--x--\r\n";
    [, , $answer] = http_get($port, 'order.php?bvn_file_upload=photo', ['Content-Type: multipart/form-data; boundary=x', $cookie], $body);
    return [json_decode($answer, true)['files'][0]['handle'] ?? '', $answer];
};
[$handle, $answer] = $widgetUpload($sentPort, $cookie, $idVar, $idValue, $copy, '%PDF scan');
check($handle !== '', 'the widget takes the file: ' . $answer);
// What the server's log keeps of the page's requests gives another client
// (no cookie of hers) neither her files nor their removal: a key in an
// address is not taken, and the id addresses carry is no key.
$logged = [];
foreach ([$copy, substr(hash('sha256', 'bvn-form-copy-id|' . $copy), 0, 32)] as $named) {
    foreach (['bvn_form_copy', 'bvn_form_copy_id'] as $field) {
        [, , $logged["list, $field in the address"][]] = http_get($sentPort, "order.php?bvn_file_upload=photo&$field=$named");
        [, , $logged["removal, $field in the address"][]] = http_get($sentPort, "order.php?bvn_file_upload=photo&$field=$named", [],
            http_build_query([$idVar => $idValue, 'bvn_upload_remove' => $handle]));
    }
}
[, , $logged['removal, the id posted as the key'][]] = http_get($sentPort, 'order.php?bvn_file_upload=photo', [],
    http_build_query([$idVar => $idValue, 'bvn_form_copy' => $named, 'bvn_upload_remove' => $handle]));
$gave = array_keys(array_filter($logged, function ($answers) {
    return (bool)preg_grep('/scan\.pdf|"removed":true/', $answers);
}));
$hers = json_decode(http_get($sentPort, 'order.php?bvn_file_upload=photo', [$cookie],
    http_build_query([$idVar => $idValue, 'bvn_form_copy' => $copy, 'bvn_upload_list' => '1']))[2], true);
check($gave === [] && array_column($hers['files'] ?? [], 'name') === ['scan.pdf'],
    'an address from the log gives another client nothing of her files, and she keeps them: ' . json_encode([$gave, $hers]));
$order = ['bvn_form_submitted' => 'yes', $idVar => $idValue, '{TRAP_INPUT}' => '', 'name' => 'Ada', 'email' => 'ada@example.com',
          'size' => 'L', 'bvn_submission_key' => submission_key($page), 'bvn_upload_photo' => [$handle],
          'bvn_form_copy' => $copy];
[$status, , $page] = http_get($sentPort, 'order.php', [$cookie], http_build_query($order));
check($status === 200 && strpos($page, 'Thank you') !== false, 'the order with its file is kept');
$list = function ($copy) use ($sentPort, $cookie, $idVar, $idValue) {
    return http_get($sentPort, 'order.php?bvn_file_upload=photo', [$cookie],
        http_build_query([$idVar => $idValue, 'bvn_form_copy' => $copy, 'bvn_upload_list' => '1']))[2];
};
$answer = $list($copy);
check(json_decode($answer, true) === ['files' => [], 'sent' => ['scan.pdf']], 'the widget learns which file went: ' . $answer);
[, , $again] = http_get($sentPort, 'order.php', [$cookie]);
$answer = $list(form_copy($again));
check(form_copy($again) !== $copy && json_decode($answer, true) === ['files' => [], 'sent' => []],
    'the form opened again is a new copy, not told of the files: ' . $answer);
[$status, , $page] = http_get($sentPort, 'order.php', [$cookie], http_build_query(['size' => 'S'] + $order));
check($status === 200 && strpos($page, 'Thank you') === false
    && strpos($page, 'The attached file went with your earlier submission. Please attach it again to send it with this one.') !== false,
    'the corrected page with the used handle is asked for the file again');
$rows = array_slice(file("$sentDir/formdata/order.csv", FILE_IGNORE_NEW_LINES) ?: [], 1);
check(count($rows) === 1 && count(bvn_stored_mails($mailDir)) === 1, 'and nothing was stored or sent without it: ' . json_encode($rows));
stop_server($sentServer);
remove_tree($sentDir);

// ---- a kill inside the last step leaves the next send with her file ----
// The request of the last page is killed while it sends the form mail (its
// mail program waits): the widget's file was moved into the upload folder
// already, and neither the row nor the mail was made. The same post sent
// again (the browser's Reload) stores and mails the submission with her file.
$killDir = make_temp_dir('bvn_proc_out_kill_');
$killScript = order_form($killDir, $lib, ['uploads' => true, 'datafile' => true]);
file_put_contents($killScript, str_replace("AddCSVVariable(['name', 'email', 'size'])", "AddCSVVariable(['name', 'email', 'size', 'photo'])",
                                           file_get_contents($killScript)));
$killSessions = make_temp_dir('bvn_proc_out_kill_sess_');
$started = "$killDir/mail-started";
$held = "$killDir/mail-held";
posix_mkfifo($held, 0600);
// The mail program tells its process id, reads the mail and waits on a pipe
// nobody writes to; it is killed with the request (it holds the request's
// open files, the session's among them).
$waitingMail = 'echo $$ >' . escapeshellarg($started) . '.part; mv ' . escapeshellarg($started) . '.part ' . escapeshellarg($started)
    . '; cat >/dev/null; exec cat ' . escapeshellarg($held) . ' >/dev/null';
// Quoted: an ini value ends at an unquoted semicolon.
[$killServer, $killPort] = serve_folder($killDir, ["session.save_path=$killSessions", "sendmail_path=\"$waitingMail\""]);
[, $headers, $page] = http_get($killPort, 'order.php');
[$idVar, $idValue] = form_id_pair($page);
$cookie = 'Cookie: ' . explode(';', $headers['set-cookie'] ?? '')[0];
$copy = form_copy($page);
[$handle, $answer] = $widgetUpload($killPort, $cookie, $idVar, $idValue, $copy, '%PDF her scan');
check($handle !== '', 'the widget takes her file: ' . $answer);
$order = http_build_query(['bvn_form_submitted' => 'yes', $idVar => $idValue, '{TRAP_INPUT}' => '', 'name' => 'Ada',
                           'email' => 'ada@example.com', 'size' => 'L', 'bvn_submission_key' => submission_key($page),
                           'bvn_upload_photo' => [$handle], 'bvn_form_copy' => $copy]);
$socket = stream_socket_client("tcp://127.0.0.1:$killPort");
fwrite($socket, "POST /order.php HTTP/1.0\r\nHost: 127.0.0.1\r\n$cookie\r\nContent-Type: application/x-www-form-urlencoded\r\n"
    . 'Content-Length: ' . strlen($order) . "\r\n\r\n" . $order);
$uploaded = function () use ($killDir) {
    return glob("$killDir/formdata/uploads/*.pdf") ?: [];
};
for ($waited = 0; !file_exists($started) && $waited < 3000; $waited++) {
    usleep(10000);
}
check(file_exists($started) && count($uploaded()) === 1, 'the last step is inside the form mail, her file moved: '
    . json_encode($uploaded()));
proc_terminate($killServer, SIGKILL);
proc_close($killServer);
posix_kill((int)file_get_contents($started), SIGKILL);
fclose($socket);
check(!file_exists("$killDir/formdata/order.csv") && bvn_stored_mails($mailDir) === [], 'the killed request made no row and no mail');
[$killServer, $killPort] = serve_folder($killDir, ["session.save_path=$killSessions",
                                                   'sendmail_path=' . PHP_BINARY . ' ' . __DIR__ . '/mail_store.php']);
[$status, , $page] = http_get($killPort, 'order.php', [$cookie], $order);
$rows = array_map('str_getcsv', array_slice(file("$killDir/formdata/order.csv", FILE_IGNORE_NEW_LINES) ?: [], 1));
$stored = $uploaded();
check($status === 200 && strpos($page, "<p id='thanks'>Thank you, Ada.</p>") !== false && count(bvn_stored_mails($mailDir)) === 1,
    'the same post sent again is received and mailed once: ' . $status);
check(count($rows) === 1 && count($stored) === 1 && ($rows[0][3] ?? '') === basename($stored[0])
    && file_get_contents($stored[0]) === '%PDF her scan',
    'its row holds her file, stored once: ' . json_encode([$rows, $stored]));
stop_server($killServer);
remove_tree($killDir);
remove_tree($killSessions);

// ---- a submission no step kept keeps her widget's file for the next try ----
// The form mail, its only keeper, fails: she is asked to try again later,
// and the same post sent again once mail works goes with her file.
$lostDir = make_temp_dir('bvn_proc_out_lostfile_');
order_form($lostDir, $lib, ['uploads' => true]);
file_put_contents("$lostDir/templ/order_email_body.txt", '<p>Name: %name%</p><p>Photo: %photo%</p>');
$lostSessions = make_temp_dir('bvn_proc_out_lostfile_sess_');
[$lostServer, $lostPort] = serve_folder($lostDir, ["session.save_path=$lostSessions", 'sendmail_path=/bin/false']);
[, $headers, $page] = http_get($lostPort, 'order.php');
[$idVar, $idValue] = form_id_pair($page);
$cookie = 'Cookie: ' . explode(';', $headers['set-cookie'] ?? '')[0];
$copy = form_copy($page);
[$handle, $answer] = $widgetUpload($lostPort, $cookie, $idVar, $idValue, $copy, '%PDF kept scan');
$order = http_build_query(['bvn_form_submitted' => 'yes', $idVar => $idValue, '{TRAP_INPUT}' => '', 'name' => 'Ada',
                           'email' => 'ada@example.com', 'size' => 'L', 'bvn_submission_key' => submission_key($page),
                           'bvn_upload_photo' => [$handle], 'bvn_form_copy' => $copy]);
[$status, , $page] = http_get($lostPort, 'order.php', [$cookie], $order);
check($status === 503 && strpos($page, 'Please try again later.') !== false, 'no step kept it: she is asked to try again: ' . $status);
stop_server($lostServer);
bvn_stored_mails($mailDir);
[$lostServer, $lostPort] = serve_folder($lostDir, ["session.save_path=$lostSessions",
                                                   'sendmail_path=' . PHP_BINARY . ' ' . __DIR__ . '/mail_store.php']);
[$status, , $page] = http_get($lostPort, 'order.php', [$cookie], $order);
$mails = bvn_stored_mails($mailDir);
$stored = glob("$lostDir/formdata/uploads/*.pdf") ?: [];
check($status === 200 && strpos($page, "<p id='thanks'>Thank you, Ada.</p>") !== false && count($mails) === 1
    && count($stored) === 1 && strpos($mails[0]['body'] ?? '', '<p>Photo: scan.pdf</p>') !== false
    && file_get_contents($stored[0]) === '%PDF kept scan',
    'sent again, the submission goes with her file: ' . json_encode([$status, $mails[0]['body'] ?? null, $stored]));
stop_server($lostServer);
remove_tree($lostDir);
remove_tree($lostSessions);

// ---- the form data folder refuses a browser with 403 ----
[$status, , $page] = http_get($port, 'formdata/');
check($status === 403 && strpos($page, '<title>403 Forbidden</title>') !== false, 'the form data folder answers 403');
stop_server($server);
remove_tree($dir);

// ---- the processor's own pages say the form's language ----
// The form's culture => the root's lang: English without one or for a name
// that is no language tag.
foreach (['de-DE' => 'de-DE', 'fr' => 'fr', '' => 'en', 'de"><script>x()</script>' => 'en'] as $locale => $lang) {
    $dir = make_temp_dir('bvn_proc_out_lang_');
    $script = order_form($dir, $lib, []);
    $config = str_replace("setLocale('en-US',", 'setLocale(' . var_export($locale, true) . ',', file_get_contents($script));
    file_put_contents($script, $config);
    $sess = ['session_dir' => $sessions, 'session_id' => 'bvnoutlang' . bin2hex(random_bytes(4))];
    [, , $page] = run_request($script, 'GET', [], [], $sess);
    [$idVar, $idValue] = form_id_pair($page);
    $refused = ['bvn_form_submitted' => 'yes', $idVar => $idValue, '{TRAP_INPUT}' => 'spam', 'name' => 'Ada'];
    [$status, , $page] = run_request($script, 'POST', [], $refused, $sess);
    check($status === 403 && strpos($page, "<!DOCTYPE html>\n<html lang=\"$lang\"><head>") === 0,
        "the refusal page says lang=\"$lang\" for the culture " . json_encode($locale));
    $guard = (string)@file_get_contents("$dir/formdata/index.php");
    check(strpos($guard, "<html lang=\"$lang\"><head>") !== false,
        "the form data folder's refusal says lang=\"$lang\" for the culture " . json_encode($locale));
    remove_tree($dir);
}

// ---- PayPal's return for a payment the session does not know: no raw field ----
$dir = make_temp_dir('bvn_proc_out_fields_');
$script = order_form($dir, $lib, []);
file_put_contents("$dir/templ/order_thank_u.txt", "<p id='thanks'>Thank you, %name% (%size%) at %FormSubmissionTime%; 100%% sure, "
    . "%not_a_field%.</p>");
$config = file_get_contents($script);
$config = str_replace('$formproc_obj->addModule($tupage);', "\$formproc_obj->addModule(\$tupage);\n"
    . "\$paypal = new bvn_PayPalHandler();\n\$paypal->setThankYouPage(\$tupage);\n\$formproc_obj->addModule(\$paypal);", $config);
file_put_contents($script, $config);
[$status, , $page] = run_request($script, 'GET', ['bvn_paypal_return' => 'unknown'],
                                 [], ['session_dir' => $sessions, 'session_id' => 'bvnoutpaypal' . bin2hex(random_bytes(4))]);
check($status === 200 && strpos($page, "<p id='thanks'>Thank you,  () at ; 100% sure, %not_a_field%.</p>") !== false,
    'fields without a value leave nothing; text that names no field stays: ' . $page);
remove_tree($dir);

remove_tree($sessions);
remove_tree($mailDir);
finish();

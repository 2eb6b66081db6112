<?php
// The captcha through the real processor: the code is checked on the page
// before the confirmation page and not again when the visitor confirms; a
// form without a validator has the creator check the code itself; the
// page's key is never the session id.

require __DIR__ . '/processor_common.php';

$lib = build_library(array_merge(['confirmpage.inc', 'captcha-validator.inc', 'captcha-creator.inc', 'file-upload-handler.inc'],
    library_order()));
$sessions = make_temp_dir('bvn_captcha_sess_');
$dir = make_temp_dir('bvn_captcha_');
copy_tree(BVN_GENERATIONS_DIR . '/processing_multi', $dir);
file_put_contents("$dir/includes/order-lib.php", $lib);
file_put_contents("$dir/templ/order_thank_u.txt", "<p id='thanks'>Thank you, %name%.</p>");
$template = file_get_contents("$dir/templ/order_form_page_0.txt");
$template = str_replace('</form>', "<img src='%bvn_self_script%&amp;bvn_get_captcha=1&amp;bvn_captcha_k=%_bvn_form_page_session_id_%'/>"
    . "<div>%order_bvn_captcha_c_errorloc%</div><input type='text' name='bvn_captcha_c'/>"
    . "<input type='hidden' name='bvn_captcha_c_k' value='%_bvn_form_page_session_id_%'/></form>", $template);
file_put_contents("$dir/templ/order_form_page_0.txt", $template);
$original = file_get_contents("$dir/order.php");

// The id of the session that keeps a copy's state.
function copy_id($copy)
{
    return substr(hash('sha256', 'bvn-form-copy-id|' . $copy), 0, 32);
}
function session_of_copy($copy)
{
    global $dir;
    return 'bvnc' . substr(hash('sha256', 'bvn-form-copy|' . realpath("$dir/includes") . '|order|' . copy_id($copy)), 0, 40);
}
$script = "$dir/order.php";

// $confirm: with a confirmation page; $validator: the creator linked to the
// validator; $uploads: the page has the upload widget for "photo".
function configure($original, $script, $confirm, $validator, $uploads = false)
{
    $captcha = "\$bvn_captcha = new FM_CaptchaCreator('c');\n\$bvn_captcha->SetSize(120,40);\n"
        . "\$formproc_obj->addModule(\$bvn_captcha);\n";
    $links = $validator ? "\$bvn_captcha->SetValidator(\$validator);\n" : '';
    if ($uploads) {
        $captcha .= "\$uploads = new FM_FileUploadHandler();\n\$uploads->SetFileUploadFields(['photo']);\n"
            . "\$formproc_obj->addModule(\$uploads);\n\$formproc_obj->setFormFileFolder('formdata');\n";
    }
    if ($confirm) {
        $captcha .= "\$confirmpage = new FM_ConfirmPage('<p id=\"review\">%name%</p>%_bvn_confirm_button_%');\n"
            . "\$confirmpage->SetButtonCode(\"<input type='submit' name='bvn_confirm' value='Confirm'/>\",'','');\n"
            . "\$formproc_obj->addModule(\$confirmpage);\n";
        $links .= "\$bvn_captcha->SetConfirmPage(\$confirmpage);\n";
    }
    $config = str_replace('$page_renderer =  new', $captcha . '$page_renderer =  new', $original);
    $config = str_replace('$formproc_obj->ProcessForm();', $links . '$formproc_obj->ProcessForm();', $config);
    // The form mail goes to the owner.
    $config = str_replace('$formproc_obj->addModule($data_email_sender);',
        "\$data_email_sender->AddToAddr('owner@example.com');\n\$formproc_obj->addModule(\$data_email_sender);", $config);
    file_put_contents($script, $config);
}

// A new visit: the page, its key and the code of its image (from the session
// file that holds it), the image asked for at the address the page gives.
function visit($script, $sessions, $session)
{
    $sess = ['session_dir' => $sessions, 'session_id' => $session];
    [, , $page] = run_request($script, 'GET', [], [], $sess);
    preg_match("/name='bvn_captcha_c_k' value='([0-9a-f]*)'/", $page, $m);
    $key = $m[1] ?? '';
    preg_match("/<img src='[^'?]*\\?([^']*)'/", $page, $m);
    parse_str(html_entity_decode($m[1] ?? '', ENT_QUOTES), $query);
    [$status, $headers, $image] = run_request($script, 'GET', $query, [], $sess);
    $size = @getimagesizefromstring($image);
    $code = captcha_code($sessions, $key);
    [$idVar, $idValue] = form_id_pair($page);
    return ['sess' => $sess, 'page' => $page, 'key' => $key, 'code' => $code, 'image' => $size, 'query' => $query,
            'post' => ['bvn_form_submitted' => 'yes', $idVar => $idValue, '{TRAP_INPUT}' => '', 'name' => 'Ada',
                       'email' => 'ada@example.com', 'bvn_captcha_c_k' => $key, 'bvn_form_copy' => form_copy($page)]];
}

// The widget's upload of a file into "photo" by the visited page, through a
// real server (for the file's arrival) on the same sessions; its handle.
function widget_upload($dir, $sessions, array $v, $content)
{
    [$server, $port] = serve_folder($dir, ['session.save_path=' . $sessions]);
    [$idVar, $idValue] = form_id_pair($v['page']);
    $body = "--x\r\nContent-Disposition: form-data; name=\"$idVar\"\r\n\r\n$idValue\r\n"
        . "--x\r\nContent-Disposition: form-data; name=\"bvn_form_copy\"\r\n\r\n" . $v['post']['bvn_form_copy'] . "\r\n"
        . "--x\r\nContent-Disposition: form-data; name=\"bvn_upload_file\"; filename=\"scan.pdf\"\r\n"
        . "Content-Type: application/pdf\r\n\r\n$content\r\n--x--\r\n";
    [, , $answer] = http_get($port, 'order.php?bvn_file_upload=photo', ['Content-Type: multipart/form-data; boundary=x'], $body);
    stop_server($server);
    return json_decode($answer, true)['files'][0]['handle'] ?? '';
}

// Every file under a folder.
function files_under($folder)
{
    $files = [];
    foreach (is_dir($folder) ? new RecursiveIteratorIterator(new RecursiveDirectoryIterator($folder, FilesystemIterator::SKIP_DOTS))
                             : [] as $file) {
        $files[] = (string)$file;
    }
    return $files;
}

configure($original, $script, true, true);
$v = visit($script, $sessions, 'bvncaptcha' . bin2hex(random_bytes(4)));
check(preg_match('/^[0-9a-f]{32}$/', $v['key']) === 1 && strpos($v['page'], 'bvncaptcha') === false
    && strpos($v['page'], session_of_copy($v['post']['bvn_form_copy'])) === false,
    'the page holds a random key, not the session id');
check(($v['query']['bvn_captcha_k'] ?? '') === $v['key'] && ($v['query']['bvn_form_copy_id'] ?? '') === copy_id($v['post']['bvn_form_copy'])
    && !isset($v['query']['bvn_form_copy']),
    'the picture is asked for with the page\'s key by the page\'s copy, named by its id');
check(is_array($v['image']) && $v['image'][0] === 120 && $v['image'][1] === 40 && $v['image']['mime'] === 'image/png',
    'the image is a PNG of the configured size');
check(strlen($v['code']) === 6 && strspn($v['code'], '2356789ABCDEFGHJKLMNPQRSTUVWXYZ') === 6, 'six characters of the default set');
[, , $page] = run_request($script, 'POST', [], $v['post'] + ['bvn_captcha_c' => strtolower($v['code'])], $v['sess']);
check(strpos($page, 'id="review"') !== false, 'a right code (any case) leads to the confirmation page');
[, , $page] = run_request($script, 'POST', [], ['bvn_form_submitted' => 'yes', 'bvn_confirm' => 'Confirm',
    'bvn_form_copy' => form_copy($page)] + array_slice($v['post'], 1, 2), $v['sess']);
check(strpos($page, "<p id='thanks'>Thank you, Ada.</p>") !== false, 'the confirmation does not ask for the code again');

// A double Send towards the confirmation page (the page's once-script did
// not run): the same post twice, one after the other and at once, from a
// browser with its mark (the cookie the server hands out) — each answer is
// the confirmation page, never "The code does not match".
foreach (['one after the other' => false, 'at once' => true] as $how => $together) {
    $v = visit($script, $sessions, 'bvncaptcha' . bin2hex(random_bytes(4)));
    $browser = $v['sess'] + ['cookies' => ['bvn_form_browser' => bin2hex(random_bytes(16))]];
    $post = $v['post'] + ['bvn_captcha_c' => $v['code']];
    if ($together) {
        $first = start_request($script, 'POST', [], $post, $browser);
        $second = start_request($script, 'POST', [], $post, $browser);
        $answers = [finish_request($first)[2], finish_request($second)[2]];
    } else {
        $answers = [run_request($script, 'POST', [], $post, $browser)[2], run_request($script, 'POST', [], $post, $browser)[2]];
    }
    foreach ($answers as $i => $page) {
        check(strpos($page, 'id="review"') !== false && strpos($page, 'The code does not match') === false,
            "double Send $how: post $i gets the confirmation page");
    }
}

// Two posts of one step at once, in the orders the two requests can take,
// each forced by holding one request at a point of the processor:
// - 'open': the second opens the page's copy only once the first has ended
//   (whatever it read of the copy before);
// - 'moving': the second comes to the copy the first moved on while the
//   first, having left it, has not yet taken up the new key: it waits.
// $extra: the browser's. Returns [whether the held request stood where it
// was held, the two answers].
function double_send($script, array $post, array $extra, $order)
{
    if ($order === 'open') {
        $open = hold_point('open');
        $second = start_request($script, 'POST', [], $post, $extra + ['holds' => [$open]]);
        $stood = wait_hold($open, $second);
        $first = run_request($script, 'POST', [], $post, $extra);
        if ($stood) {
            release_hold($open);
        }
        $answers = [$first[2], finish_request($second)[2]];
        drop_hold($open);
        return [$stood, $answers];
    }
    $moving = hold_point('moving');
    $waiting = hold_point('follow-wait');
    $first = start_request($script, 'POST', [], $post, $extra + ['holds' => [$moving]]);
    $stood = wait_hold($moving, $first);
    $second = start_request($script, 'POST', [], $post, $extra + ['holds' => [$waiting]]);
    // Where nothing makes it wait, the second ends while the first is held.
    $waited = wait_hold($waiting, $second);
    if ($stood) {
        release_hold($moving);
    }
    if ($waited) {
        release_hold($waiting);
    }
    $answers = [finish_request($first)[2], finish_request($second)[2]];
    drop_hold($moving);
    drop_hold($waiting);
    return [$stood, $answers];
}

// The roads through that step: each ends with both answers true and one
// submission (one mail; a widget's file stored once). A Send towards the
// confirmation page is confirmed from the page shown last.
$mails = make_temp_dir('bvn_captcha_mail_');
$roads = [
    'towards the confirmation page' => [true, false, ['open', 'moving']],
    'towards the confirmation page with the upload widget' => [true, true, ['open', 'moving']],
    'without a confirmation page' => [false, false, ['open']],
    'of the Confirm' => [true, false, ['open']],
];
$review = function ($page) {
    return strpos($page, 'id="review"') !== false && strpos($page, 'The code does not match') === false;
};
$thanks = function ($page) {
    return strpos($page, "<p id='thanks'>Thank you, Ada.</p>") !== false;
};
foreach ($roads as $road => [$confirm, $uploads, $orders]) {
    configure($original, $script, $confirm, true, $uploads);
    foreach ($orders as $order) {
        $what = "two posts $road at once, " . ['open' => 'the second opening the copy once the first ended',
            'moving' => 'the second following while the first moves on'][$order];
        $v = visit($script, $sessions, 'bvncaptcha' . bin2hex(random_bytes(4)));
        $browser = $v['sess'] + ['cookies' => ['bvn_form_browser' => bin2hex(random_bytes(16))], 'mail_dir' => $mails];
        $post = $v['post'] + ['bvn_captcha_c' => $v['code'], 'bvn_submission_key' => submission_key($v['page'])];
        $content = '%PDF ' . bin2hex(random_bytes(8));
        if ($uploads) {
            $post['bvn_upload_photo'] = [widget_upload($dir, $sessions, $v, $content)];
            check($post['bvn_upload_photo'][0] !== '', "$what: the widget takes the file");
        }
        if ($road === 'of the Confirm') {
            [, , $page] = run_request($script, 'POST', [], $post, $browser);
            check($review($page), "$what: the confirmation page is shown");
            $post = ['bvn_form_submitted' => 'yes', 'bvn_confirm' => 'Confirm', 'bvn_form_copy' => form_copy($page),
                     'bvn_submission_key' => submission_key($page)] + array_slice($v['post'], 1, 2);
        }
        [$stood, $answers] = double_send($script, $post, $browser, $order);
        check($stood, "$what: the request stands where it is held");
        $shows = $confirm && $road !== 'of the Confirm' ? $review : $thanks;
        foreach ($answers as $i => $page) {
            check($shows($page), "$what: post $i gets the " . ($shows === $review ? 'confirmation' : 'thank-you') . ' page');
        }
        if ($shows === $review) {
            [, , $page] = run_request($script, 'POST', [], ['bvn_form_submitted' => 'yes', 'bvn_confirm' => 'Confirm',
                'bvn_form_copy' => form_copy($answers[1]), 'bvn_submission_key' => submission_key($answers[1])]
                + array_slice($v['post'], 1, 2), $browser);
            check($thanks($page), "$what: the confirmation shown last is sent");
        }
        $sent = bvn_stored_mails($mails);
        check(count($sent) === 1, "$what: one mail: " . count($sent));
        array_map('unlink', glob("$mails/*"));
        if ($uploads) {
            $stored = array_filter(files_under("$dir/formdata"), function ($file) use ($content) {
                return file_get_contents($file) === $content;
            });
            check(count($stored) === 1, "$what: the file is stored once: " . json_encode(array_values($stored)));
        }
    }
}
// The captcha on the first page of a form of three: two Sends of it at once
// both get the second page, and the submission goes on from the one shown
// last to one mail.
$survey = make_temp_dir('bvn_captcha_survey_');
copy_tree(BVN_GENERATIONS_DIR . '/three_pages', $survey);
file_put_contents("$survey/includes/survey-lib.php", $lib);
file_put_contents("$survey/templ/survey_thank_u.txt", "<p id='thanks'>Thank you, %name%.</p>");
$template = file_get_contents("$survey/templ/survey_form_page_0.txt");
file_put_contents("$survey/templ/survey_form_page_0.txt", str_replace('</form>', "<img src='%bvn_self_script%&amp;bvn_get_captcha=1"
    . "&amp;bvn_captcha_k=%_bvn_form_page_session_id_%'/><input type='text' name='bvn_captcha_c'/>"
    . "<input type='hidden' name='bvn_captcha_c_k' value='%_bvn_form_page_session_id_%'/></form>", $template));
$surveyScript = "$survey/survey.php";
file_put_contents($surveyScript, str_replace(['$formproc_obj->addModule($data_email_sender);', '$formproc_obj->ProcessForm();'],
    ["\$data_email_sender->AddToAddr('owner@example.com');\n\$formproc_obj->addModule(\$data_email_sender);\n"
     . "\$bvn_captcha = new FM_CaptchaCreator('c');\n\$formproc_obj->addModule(\$bvn_captcha);\n",
     "\$bvn_captcha->SetValidator(\$validator);\n\$formproc_obj->ProcessForm();"], file_get_contents($surveyScript)));
foreach (['open' => 'the second opening the copy once the first ended',
          'moving' => 'the second following while the first moves on'] as $order => $how) {
    $what = "two Sends of a first page with a captcha at once, $how";
    $v = visit($surveyScript, $sessions, 'bvncaptcha' . bin2hex(random_bytes(4)));
    $browser = $v['sess'] + ['cookies' => ['bvn_form_browser' => bin2hex(random_bytes(16))], 'mail_dir' => $mails];
    $post = $v['post'] + ['bvn_form_page_num' => '0', 'bvn_captcha_c' => $v['code'], 'bvn_submission_key' => submission_key($v['page'])];
    [$stood, $answers] = double_send($surveyScript, $post, $browser, $order);
    check($stood, "$what: the request stands where it is held");
    foreach ($answers as $i => $page) {
        check(strpos($page, "name='details'") !== false && strpos($page, 'The code does not match') === false,
            "$what: post $i gets the second page");
    }
    $page = $answers[1];
    foreach ([['bvn_form_page_num' => '1', 'details' => 'd', 'next_2' => 'Next'],
              ['bvn_form_page_num' => '2', 'comments' => 'c', 'Submit' => 'Send']] as $fields) {
        [, , $page] = run_request($surveyScript, 'POST', [], ['bvn_form_submitted' => 'yes', 'bvn_form_copy' => form_copy($page),
            'bvn_submission_key' => submission_key($page)] + array_slice($v['post'], 1, 2) + $fields, $browser);
    }
    check($thanks($page), "$what: the pages from the one shown last are sent");
    $sent = bvn_stored_mails($mails);
    check(count($sent) === 1, "$what: one mail: " . count($sent));
    array_map('unlink', glob("$mails/*"));
}
remove_tree($survey);

configure($original, $script, true, true);

// The code goes once a page is checked, right or wrong.
$v = visit($script, $sessions, 'bvncaptcha' . bin2hex(random_bytes(4)));
[, , $page] = run_request($script, 'POST', [], $v['post'] + ['bvn_captcha_c' => 'WRONG'], $v['sess']);
check(strpos($page, 'The code does not match. Please try again.') !== false, 'a wrong code is refused');
[, , $page] = run_request($script, 'POST', [], $v['post'] + ['bvn_captcha_c' => $v['code']], $v['sess']);
check(strpos($page, 'The code does not match. Please try again.') !== false, 'the right code after a wrong one is used up');

// Without a validator the creator checks the page itself.
configure($original, $script, false, false);
$v = visit($script, $sessions, 'bvncaptcha' . bin2hex(random_bytes(4)));
[, , $page] = run_request($script, 'POST', [], $v['post'], $v['sess']);
check(strpos($page, 'Please input the code displayed in the image') !== false, 'an empty code is refused');
$v = visit($script, $sessions, 'bvncaptcha' . bin2hex(random_bytes(4)));
[, , $page] = run_request($script, 'POST', [], $v['post'] + ['bvn_captcha_c' => $v['code']], $v['sess']);
check(strpos($page, "<p id='thanks'>Thank you, Ada.</p>") !== false, 'the right code passes');
// Sent, its copy's session keeps nothing: not its page's key, and is ended.
$holding = array_filter(glob("$sessions/sess_*"), function ($file) use ($v) {
    return strpos((string)file_get_contents($file), $v['key']) !== false;
});
check($holding === [], 'the sent copy leaves no session behind: ' . json_encode(array_map('basename', $holding)));
[, , $page] = run_request($script, 'POST', [], $v['post'] + ['bvn_captcha_c' => $v['code']], $v['sess']);
check(strpos($page, 'Thank you') === false, 'the same code does not pass twice');

// The form's full code pasted into a page of another site: no page of the
// processor gave it a key, so a script of the processor does, with a copy of
// its own; the picture and the post then work without any cookie.
configure($original, $script, false, true);
$noCookie = function () use ($sessions) {
    return ['session_dir' => $sessions, 'session_id' => 'bvnpasted' . bin2hex(random_bytes(4)), 'cookie' => false];
};
[$status, , $js] = run_request($script, 'GET', ['bvn_captcha_page' => '1'], [], $noCookie());
$given = preg_match('/\("order","([0-9a-f]{32})","([0-9a-f]{32})","([0-9a-f]{32})"\);$/', trim($js), $m) ? [$m[1], $m[3], $m[2]]
    : ['', '', ''];
check($status === 200 && $given[0] !== '',
    'the pasted code\'s script names a copy and a page key: ' . $js);
[$status, , $image] = run_request($script, 'GET', ['bvn_get_captcha' => '1', 'bvn_form_copy_id' => $given[2], 'bvn_captcha_k' => $given[1]],
    [], $noCookie());
check($status === 200 && is_array(@getimagesizefromstring($image)), 'its picture loads');
$code = captcha_code($sessions, $given[1]);
[, , $page] = run_request($script, 'POST', [], ['bvn_form_submitted' => 'yes', '{TRAP_INPUT}' => '', 'name' => 'Ada',
    'email' => 'ada@example.com', 'bvn_captcha_c_k' => $given[1], 'bvn_form_copy' => $given[0], 'bvn_captcha_c' => $code]
    + array_slice($v['post'], 1, 1, true), $noCookie());
check($code !== '' && strpos($page, "<p id='thanks'>Thank you, Ada.</p>") !== false, 'and the form is sent with its code');

remove_tree($dir);
remove_tree($sessions);
remove_tree($mails);
finish();

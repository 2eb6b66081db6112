<?php
// The SMTP transport against a small local SMTP server: login, envelope
// sender from the configuration, recipients, dot-stuffing; a refused login
// is a logged failure that does not repeat the password.
require __DIR__ . '/formproc_module_support.inc';
bvn_load_library(['pear/Mail.php', 'pear/Mail/RFC822.php', 'pear/Mail_Mime/mime.php',
                  'pear/Mail_Mime/mimePart.php', 'pear/Mail/smtp.php', 'pear/Net/Socket.php',
                  'pear/Net/SMTP.php', 'pear/SASL/Common.php', 'pear/SASL/CramMD5.php',
                  'pear/SASL/DigestMD5.php', 'pear/SASL/SASL.php', 'mailer.inc', 'composed-mail-sender.inc',
                  'formdata-sender.inc', 'fm_gen_funcs.inc']);

// Serves one connection in a child process; the transcript of what the
// client sent goes to $log.
function serve_once(string $authMethods, bool $acceptLogin, string $log): array
{
    $server = stream_socket_server('tcp://127.0.0.1:0', $errno, $errstr);
    $port = (int)substr(strrchr(stream_socket_get_name($server, false), ':'), 1);
    $child = pcntl_fork();
    if ($child !== 0) {
        fclose($server);
        return [$port, $child];
    }
    $client = stream_socket_accept($server, 10);
    $say = function (string $text) use ($client) {
        fwrite($client, $text . "\r\n");
    };
    $transcript = '';
    $say('220 test ESMTP');
    $challenge = base64_encode('<1.2@test>');
    while (($line = fgets($client)) !== false) {
        $transcript .= $line;
        $command = strtoupper(substr(trim($line), 0, 4));
        if ($command === 'EHLO') {
            $say("250-test\r\n250-AUTH $authMethods\r\n250 8BITMIME");
        } elseif ($command === 'AUTH') {
            if (stripos($line, 'CRAM-MD5') !== false) {
                $say('334 ' . $challenge);
                $transcript .= $answer = fgets($client);
                $expected = base64_encode('user ' . hash_hmac('md5', '<1.2@test>', 'se"cret'));
                $say(trim($answer) === $expected && $acceptLogin ? '235 ok' : '535 no');
            } elseif (stripos($line, 'LOGIN') !== false) {
                $say('334 VXNlcm5hbWU6');
                $transcript .= $user = fgets($client);
                $say('334 UGFzc3dvcmQ6');
                $transcript .= $password = fgets($client);
                $valid = base64_decode(trim($user)) === 'user' && base64_decode(trim($password)) === 'se"cret';
                $say($valid && $acceptLogin ? '235 ok' : '535 no');
            } else {
                $valid = trim(substr($line, 11)) === base64_encode("\0user\0se\"cret");
                $say($valid && $acceptLogin ? '235 ok' : '535 no');
            }
        } elseif ($command === 'MAIL' || $command === 'RCPT') {
            $say('250 ok');
        } elseif ($command === 'DATA') {
            $say('354 go on');
            while (($data = fgets($client)) !== false && $data !== ".\r\n") {
                $transcript .= $data;
            }
            $transcript .= ".\r\n";
            $say('250 queued');
        } elseif ($command === 'QUIT') {
            $say('221 bye');
            break;
        } else {
            $say('500 what');
        }
    }
    file_put_contents($log, $transcript);
    exit(0);
}

function send_through(int $port, array &$errors): bool
{
    $processor = new FakeProcessor(['email' => 'visitor@example.org', 'msg' => "first\n.hidden line\n."]);
    $processor->smtp = ['host' => '127.0.0.1', 'user' => 'user', 'password' => 'se"cret', 'port' => $port];
    $sender = new FM_FormDataSender('Subject', "%msg%\n", '%email%');
    $sender->AddToAddr('owner@example.com, second@example.com');
    $sender->Init($processor);
    $ok = $sender->AfterSubmission($processor->values);
    $errors = $processor->errors;
    return $ok;
}

foreach (['PLAIN LOGIN', 'LOGIN', 'CRAM-MD5'] as $methods) {
    $log = bvn_temp_dir() . '/smtp-' . md5($methods) . '.log';
    [$port, $child] = serve_once($methods, true, $log);
    $errors = [];
    check(send_through($port, $errors), "sent with AUTH $methods");
    pcntl_waitpid($child, $status);
    check_equal([], $errors, "no errors with AUTH $methods");
    $transcript = (string)@file_get_contents($log);
    check(strpos($transcript, "MAIL FROM:<forms@example.com>\r\n") !== false, "configured envelope sender ($methods)");
    check(strpos($transcript, "RCPT TO:<owner@example.com>\r\nRCPT TO:<second@example.com>\r\n") !== false,
          "both recipients ($methods)");
    check(strpos($transcript, 'visitor@example.org') !== false &&
          preg_match('/^Reply-To: visitor@example.org\r$/m', $transcript) === 1, "visitor only as Reply-To ($methods)");
    check(preg_match('/^From: forms@example.com\r$/m', $transcript) === 1, "From is configured ($methods)");
    check(strpos($transcript, "\r\n..hidden line\r\n..\r\n") !== false, "dot-stuffed body lines ($methods)");
    check(strpos($transcript, 'MAIL FROM:<visitor') === false, "visitor is not the envelope sender ($methods)");
}

$log = bvn_temp_dir() . '/smtp-refused.log';
[$port, $child] = serve_once('PLAIN', false, $log);
$errors = [];
check(!send_through($port, $errors), 'a refused login fails');
pcntl_waitpid($child, $status);
check_equal(2, count($errors), 'the failure is logged: the reason, and the mail it stopped');
check(strpos(end($errors), 'owner@example.com, second@example.com') !== false, 'the log names the recipients not reached');
check(strpos(implode("\n", $errors), 'cret') === false, 'the log does not hold the password');
check(strpos((string)@file_get_contents($log), 'MAIL FROM') === false, 'nothing sent after a refused login');

// The check of an installed form's mail settings logs in and sends nothing.
function check_settings(?int $port, string $from): ?array
{
    $processor = new FakeProcessor();
    $processor->from = $from;
    if ($port !== null) {
        $processor->smtp = ['host' => '127.0.0.1', 'user' => 'user', 'password' => 'se"cret', 'port' => $port];
    }
    return (new FM_Mailer($processor))->CheckSettings();
}

$log = bvn_temp_dir() . '/smtp-check.log';
[$port, $child] = serve_once('PLAIN', true, $log);
check_equal(null, check_settings($port, 'Forms <forms@example.com>'), 'settings the server accepts pass');
pcntl_waitpid($child, $status);
$transcript = (string)@file_get_contents($log);
check(strpos($transcript, 'AUTH PLAIN') !== false && strpos($transcript, 'MAIL FROM') === false,
      'the check logs in and sends nothing');

[$port, $child] = serve_once('PLAIN', false, bvn_temp_dir() . '/smtp-check-refused.log');
$problem = check_settings($port, 'forms@example.com');
pcntl_waitpid($child, $status);
check(is_array($problem) && strpos($problem[1], '535') !== false, 'a refused login is reported with the server\'s answer');
check(strpos(implode(' ', (array)$problem), 'cret') === false, 'the report does not hold the password');

foreach (['', 'forms at example', 'a@example.com, b@example.com'] as $from) {
    $problem = check_settings(null, $from);
    check(is_array($problem) && strpos($problem[0], 'sender') !== false, "a sender that is no one address is reported: '$from'");
}

bvn_finish();

<?php
// Placeholder for pear/Mail/mail.php: the real processor library file is installed with the form runtime.
